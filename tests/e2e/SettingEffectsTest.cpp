// What each setting does to pages, in the real program and after a restart.

#include "platform/gdi/Picture.h"
#include "support/BrowserTest.h"
#include "ui/ViewCommand.h"

using testing::AssertionResult;

namespace {

/// Taps the check box of `label`, or with a `choice` picks that from its list.
struct Change {
    std::string label;
    std::string choice;
};

void PrintTo(const Change& change, std::ostream* out)
{
    *out << change.label;
}

class SettingEffectsTest : public BrowserTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    /// By way of the start page, so that `text` is not found on the page before.
    AssertionResult Visit(std::string_view sample, std::string_view text)
    {
        drive->Command(ViewCommand::Home);
        drive->Wait("今日要闻");
        return OpenSample(sample, text);
    }

    AssertionResult Save(const Change& change)
    {
        drive->Command(ViewCommand::Settings);
        if (!drive->Shows(change.label)) drive->Drag({120, 280}, {120, 30}, 200);
        const RECT label = drive->Find(change.label).value().rect;
        drive->Tap({change.choice.empty() ? label.left - 8 : label.right + 40, label.Centre().y});
        if (!change.choice.empty()) drive->Click(change.choice);
        drive->Key("soft2");
        drive->Click("是");
        const AssertionResult saved = drive->Wait("保存成功！");
        drive->Key("soft2");
        return saved;
    }

    int CountRequests(std::string_view part) const
    {
        return static_cast<int>(std::ranges::count_if(
            portal.Requests(), [part](const std::string& line) { return line.find(part) != line.npos; }));
    }

    /// How many pictures a visit to the page of pictures fetches.
    int FetchPictures()
    {
        const int before = CountRequests("/picture.png");
        EXPECT_TRUE(Visit("pictures", "随页面一起到达"));
        EXPECT_TRUE(Eventually([this] { return !drive->Shows("读取"); }));
        return CountRequests("/picture.png") - before;
    }
};

class PageLookTest : public SettingEffectsTest, public testing::WithParamInterface<Change> {
protected:
    /// The pixels of a page of blocks, without the bars, once the keys have led to its framed group.
    std::vector<Pixel> Look()
    {
        EXPECT_TRUE(Visit("blocks", "组里的链接"));
        drive->Key("down down down down down down");
        drive->Shot(root.Path() / "shot.png");
        const Bitmap shot = DecodePicture(AsBytes(Read("shot.png"))).value();
        return std::vector<Pixel>(shot.Row(30), shot.Row(shot.Height() - 30));
    }
};

INSTANTIATE_TEST_SUITE_P(, PageLookTest,
                         testing::Values(Change{"字体大小", "17"}, Change{"字体行距", "12"},
                                         Change{"粗体", ""}, Change{"平滑", ""}, Change{"显示下划线链接", ""},
                                         Change{"分块浏览模式", ""}));

TEST_P(PageLookTest, ChangesAtOnceAndStays)
{
    const std::vector<Pixel> before = Look();
    ASSERT_TRUE(Look() == before);

    ASSERT_TRUE(Save(GetParam()));
    const std::vector<Pixel> after = Look();
    EXPECT_TRUE(after != before);

    ASSERT_TRUE(Start());
    EXPECT_TRUE(Look() == after);
}

TEST_F(SettingEffectsTest, ASkinChosenFromTheMenuRepaintsTheBarsAndThePageAtOnceAndStays)
{
    // A row of the start page below its tabs, and one through the soft-key bar. Not the page below them: its
    // scroll bar goes on changing while the rest of the start page arrives.
    const auto look = [this] {
        EXPECT_TRUE(drive->Wait("今日要闻"));
        drive->Shot(root.Path() / "shot.png");
        const Bitmap shot = DecodePicture(AsBytes(Read("shot.png"))).value();
        const auto row = [&shot](int y) { return std::vector<Pixel>(shot.Row(y), shot.Row(y + 1)); };
        return std::array{row(45), row(shot.Height() - 10)};
    };
    const auto choose = [this](std::string_view skin) {
        return drive->Key("soft1") && drive->Click("设置") && drive->Click("皮肤") && drive->Click(skin);
    };
    const auto plain = look();

    ASSERT_TRUE(choose("夜间皮肤"));
    const auto dark = look();
    EXPECT_NE(dark[0], plain[0]);
    EXPECT_NE(dark[1], plain[1]);

    ASSERT_TRUE(Start());
    EXPECT_EQ(look(), dark);
    ASSERT_TRUE(choose("默认皮肤"));
    EXPECT_EQ(look(), plain);
}

TEST_F(SettingEffectsTest, ALargerFontShowsOnThePageThatIsOpen)
{
    const auto width = [this] { return drive->Find("靠右").value().rect.Width(); };
    ASSERT_TRUE(Visit("text", "靠右"));
    const int before = width();
    ASSERT_TRUE(Save({"字体大小", "17"}));
    EXPECT_GT(width(), before);
}

TEST_F(SettingEffectsTest, PicturesAreFetchedAndKeptAsChosen)
{
    ASSERT_TRUE(Save({"下载图片", ""}));
    ASSERT_TRUE(Save({"缓存图片", ""}));
    ASSERT_TRUE(Start());
    EXPECT_EQ(FetchPictures(), 0);

    ASSERT_TRUE(Save({"下载图片", ""}));
    EXPECT_EQ(FetchPictures(), 2);
    ASSERT_TRUE(Save({"缓存图片", ""}));
    EXPECT_EQ(FetchPictures(), 2);
    EXPECT_EQ(FetchPictures(), 0);
}

TEST_F(SettingEffectsTest, TheNextPageIsReadAheadOnceThatIsChosen)
{
    // The story's link shows before the page change has ended, and a tap in the middle of it is dropped, as
    // taps on a page that is being replaced are; so the link is tapped again until the story opens.
    const auto openStory = [this] {
        if (!drive->Click("WAP站点")) return false;
        for (int tap = 0; tap < 3; ++tap) {
            if (drive->Click("连载小说") && drive->Wait("第1章的故事")) return true;
        }
        return false;
    };
    ASSERT_TRUE(openStory());
    ASSERT_TRUE(Save({"启用预读", ""}));
    ASSERT_TRUE(Start());
    EXPECT_EQ(CountRequests("/story.wml?n=2"), 0);

    ASSERT_TRUE(openStory());
    EXPECT_TRUE(Eventually([this] { return CountRequests("/story.wml?n=2") == 1; }));
}

TEST_F(SettingEffectsTest, NoHistoryIsKeptOnceThatIsSwitchedOff)
{
    ASSERT_TRUE(Visit("text", "靠右"));
    ASSERT_TRUE(Save({"保存访问历史", ""}));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Visit("blocks", "组里的链接"));
    ASSERT_TRUE(drive->Command(ViewCommand::History));
    EXPECT_TRUE(drive->Wait("文字与排版"));
    EXPECT_FALSE(drive->Shows("区块与标签"));
}

TEST_F(SettingEffectsTest, ALoginIsSavedAsChosenWithoutAQuestion)
{
    for (const std::string policy : {"不保存", "自动保存"}) {
        ASSERT_TRUE(Save({"用户密码", policy}));
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Visit("login", "确认登录"));
        for (const std::string_view label : {"用户名", "密码"}) {
            const auto texts = drive->Texts();
            const RECT rect = std::ranges::find(texts, label, &Drive::Text::text)->rect;
            drive->Tap({rect.left + 20, rect.bottom + 20});
            drive->Type("tarno");
            drive->Click("确认");
        }
        ASSERT_TRUE(drive->Click("确认登录"));
        ASSERT_TRUE(drive->Wait("登录成功"));

        ASSERT_TRUE(Visit("login", "确认登录"));
        EXPECT_EQ(drive->Shows("tarno"), policy == "自动保存");
    }
}

} // namespace
