// Moving among visited pages and windows, and what a page lets the user copy or have the phone do.

#include "foundation/Format.h"
#include "support/BrowserTest.h"
#include "ui/ViewCommand.h"

#include <algorithm>

namespace {

// Drives the browser by keys, taps and menu commands over sample pages, then checks the screen,
// the requests the portal received and the arguments given to the phone's programs. The fixture
// names one recording script as both the call and the sms program, and does so before Start(), so
// each test can read the arguments back from its log. Tests of the base suite run once per device
// kind, phone and touch; those of the derived suite run on touch only.
class BrowsingTest : public BrowserTestOnDevices {
protected:
    void SetUp() override
    {
        // Stands in for the phone's programs, and keeps their arguments.
        const std::filesystem::path recorder = root.Path() / "recorder";
        // printf repeats its format for each argument, so `-body hi` is logged as `[-body][hi]`.
        // The log is appended to, so a second run adds to the first one's output instead of hiding
        // it.
        Write(recorder, "#!/bin/sh\nprintf '[%s]' \"$@\" >> \"$0.log\"\n");
        permissions(recorder, std::filesystem::perms::owner_all);
        Configure(Format("[programs]\ncall = %s\nsms = %s", recorder.string(), recorder.string()));
        ASSERT_TRUE(Start());
    }

    bool ProgramsGet(std::string_view arguments) const
    {
        // Compares the whole log, so an extra or repeated call fails as well. The program writes
        // the log in its own time, hence the retry.
        return Eventually([&] { return Read("recorder.log") == arguments; });
    }

    auto CountRequests(std::string_view path) const
    {
        return std::ranges::count_if(portal.Requests(), [&](const std::string& request) {
            return request.find(path) != std::string::npos;
        });
    }
};

class TouchBrowsingTest : public BrowsingTest {};

INSTANTIATE_TEST_SUITE_P(, BrowsingTest, testing::Values(DeviceKind::Phone, DeviceKind::Touch));
INSTANTIATE_TEST_SUITE_P(, TouchBrowsingTest, testing::Values(DeviceKind::Touch));

TEST_P(BrowsingTest, BackAndForwardMakeNoRequest)
{
    ASSERT_TRUE(OpenSample("text", "靠右"));
    ASSERT_TRUE(OpenSample("blocks", "展开的一节"));

    // The first element names the pair type that the braced ones after it take. The third 7 and
    // the third 9 press on past either end of the history, where the page has to stay as it is.
    for (const auto& [key, text] : {std::pair{"7", "靠右"},
                                    {"7", "今日要闻"},
                                    {"7", "今日要闻"},
                                    {"9", "靠右"},
                                    {"9", "展开的一节"},
                                    {"9", "展开的一节"}}) {
        ASSERT_TRUE(drive->Key(key));
        EXPECT_TRUE(Shows({text}));
    }

    // Any request would have come before this one.
    ASSERT_TRUE(OpenSample("form", "昵称"));
    // One request each for text, blocks and form; the six key presses add none.
    EXPECT_EQ(CountRequests("/sample/"), 3);
    EXPECT_EQ(CountRequests("/tabinfo"), 1);
}

TEST_P(TouchBrowsingTest, ALongSwipeTurnsThePageWithoutARequestAndAShortOneDoesNot)
{
    const auto swipe = [this](int from, int to) { return drive->Drag({from, 200}, {to, 200}, 100); };
    ASSERT_TRUE(OpenSample("text", "靠右"));
    // 70 pixels is too short to turn the page, while the 170 pixels of the next two swipes are
    // enough: rightwards goes back, leftwards goes forward.
    ASSERT_TRUE(swipe(30, 100));
    EXPECT_TRUE(Shows({"靠右"}));
    ASSERT_TRUE(swipe(30, 200));
    EXPECT_TRUE(Shows({"今日要闻"}));
    ASSERT_TRUE(swipe(200, 30));
    EXPECT_TRUE(Shows({"靠右"}));

    ASSERT_TRUE(OpenSample("form", "昵称"));
    EXPECT_EQ(CountRequests("/sample/"), 2);
}

TEST_P(BrowsingTest, ASectionOpensWithItsHeaderAtTheTopAndClosesWithItWhereItStood)
{
    const bool byPen = GetParam() != DeviceKind::Phone;
    // With 12 rows after it the page ends within the section's height of the view's end; with 18 a little
    // further, and the view used to follow that end.
    for (const int after : {12, 18}) {
        ASSERT_TRUE(drive->Command(ViewCommand::Search));
        ASSERT_TRUE(drive->Type(portal.Origin() + "/sample/section.gbza?after=" + std::to_string(after)));
        ASSERT_TRUE(drive->Key("enter"));
        ASSERT_TRUE(drive->Wait("后行1"));
        const RECT header = drive->Find("中间一节").value().rect;
        // Before anything scrolls, the first row marks the top of the view, against which the
        // opened header is measured.
        const int top = drive->Find("前行1").value().rect.top;
        const auto headerTop = [this] {
            const std::optional<Drive::Text> found = drive->Find("中间一节");
            // The header may be out of sight for a moment; an empty result then counts as "not
            // yet" in the checks below, where value() would throw.
            return found ? std::optional(found->rect.top) : std::nullopt;
        };
        const auto toggle = [&] { return byPen ? drive->Click("中间一节") : drive->Key("enter"); };
        if (!byPen) {
            // Without a pen, the focus has to reach the header before enter can toggle it.
            ASSERT_TRUE(drive->Key("down"));
        }

        ASSERT_TRUE(toggle());
        EXPECT_TRUE(Eventually([&] { return headerTop() && *headerTop() <= top; })) << after;
        EXPECT_TRUE(drive->Shows("节内1")) << after;
        ASSERT_TRUE(toggle());
        // Exact equality: closing must undo whatever scrolling the opening caused.
        EXPECT_TRUE(Eventually([&] { return headerTop() == header.top; })) << after;
        EXPECT_FALSE(drive->Shows("节内1")) << after;
    }
}

TEST_P(BrowsingTest, AWindowIsClosedFromItsOwnMenuAndTheLastOneAsksToExit)
{
    constexpr std::string_view kCloseFromMenu = "soft1 3 5";
    ASSERT_TRUE(OpenSample("text", "靠右"));
    ASSERT_TRUE(drive->Key("1"));
    ASSERT_TRUE(drive->Wait("今日要闻"));

    ASSERT_TRUE(drive->Key(kCloseFromMenu));
    EXPECT_TRUE(Shows({"靠右"}));
    // The first use closed the second window and uncovered the text page; this one meets the last
    // window, so the question comes up instead.
    ASSERT_TRUE(drive->Key(kCloseFromMenu));
    ASSERT_TRUE(drive->Wait("是否退出？"));
    drive->Key("soft1");
    EXPECT_EQ(drive->WaitForExit(), 0);
}

TEST_P(BrowsingTest, ASeventhWindowIsRefused)
{
    ASSERT_TRUE(OpenSample("text", "靠右"));
    // With the window from the start these five make six, which is still allowed; the next press
    // asks for the seventh.
    ASSERT_TRUE(drive->Key("1 1 1 1 1"));
    EXPECT_FALSE(drive->Shows("己达到最大窗口数"));
    ASSERT_TRUE(drive->Key("1"));
    EXPECT_TRUE(Shows({"己达到最大窗口数"}));

    // The text page is in the first window only, so seeing it shows that the browser still changes
    // windows after the refusal.
    ASSERT_TRUE(drive->Key("soft2 3"));
    EXPECT_TRUE(Shows({"靠右"}));
}

TEST_P(BrowsingTest, ALinkOpensBehindThePageInAWindowOfItsOwn)
{
    ASSERT_TRUE(OpenSample("commands", "门户的提问"));
    ASSERT_TRUE(drive->Key("down down"));
    ASSERT_TRUE(drive->Command(ViewCommand::OpenInBackground));
    ASSERT_TRUE(drive->Wait("文字与排版"));
    // The new window has been announced by now, yet the page with the link must still be in front;
    // only the key 3 brings the other forward.
    EXPECT_TRUE(Shows({"门户的提问"}));
    ASSERT_TRUE(drive->Key("3"));
    EXPECT_TRUE(drive->Wait("靠右"));
}

TEST_P(BrowsingTest, ANumberIsDialledOnlyAfterAYes)
{
    ASSERT_TRUE(drive->Click("WAP站点"));
    ASSERT_TRUE(drive->Wait("拨打电话"));
    // The links move down when the picture above them arrives.
    ASSERT_TRUE(Eventually([this] { return !drive->Shows("山景"); }));
    // The refusal comes first. Had it dialled too, the log would read `[10086][10086]` and the
    // exact comparison below would fail.
    for (const char* answer : {"soft2", "soft1"}) {
        ASSERT_TRUE(drive->Click("拨打电话"));
        ASSERT_TRUE(drive->Wait("是否拨打该号码：10086"));
        ASSERT_TRUE(drive->Key(answer));
    }
    EXPECT_TRUE(ProgramsGet("[10086]"));
    EXPECT_TRUE(Shows({"拨打电话"}));
}

TEST_P(BrowsingTest, ATelLinkIsDialledAsAWtaiOneIs)
{
    ASSERT_TRUE(drive->Click("WAP站点"));
    ASSERT_TRUE(drive->Wait("拨打国际电话"));
    ASSERT_TRUE(Eventually([this] { return !drive->Shows("山景"); }));
    ASSERT_TRUE(drive->Click("拨打国际电话"));
    ASSERT_TRUE(drive->Wait("是否拨打该号码：+7-495-123-45-67"));
    ASSERT_TRUE(drive->Key("soft1"));
    // The plus sign and the dashes reach the program unchanged.
    EXPECT_TRUE(ProgramsGet("[+7-495-123-45-67]"));
    // This error would mean that the link had been loaded as a page as well.
    EXPECT_FALSE(drive->Shows("对方网站无应答。"));
}

TEST_P(TouchBrowsingTest, ALinkToAPlaceInThePageOpensNoWindow)
{
    ASSERT_TRUE(OpenSample("text", "夹着链接"));
    ASSERT_TRUE(drive->Hold(drive->Find("夹着链接").value().rect.Centre()));
    // The link is tried both ways, from the menu of a held link and by the command; neither may
    // replace the page in front.
    ASSERT_TRUE(drive->Click("新窗口打开"));
    EXPECT_FALSE(drive->Shows("掌上塔诺"));
    ASSERT_TRUE(drive->Command(ViewCommand::OpenInBackground));
    EXPECT_FALSE(drive->Shows("掌上塔诺"));
    EXPECT_TRUE(Shows({"夹着链接"}));
}

TEST_P(TouchBrowsingTest, ALinkStartsATextMessage)
{
    ASSERT_TRUE(OpenSample("commands", "短信分享"));
    ASSERT_TRUE(drive->Click("短信分享"));
    EXPECT_TRUE(ProgramsGet("[-transport][SMS][-body][我在用掌上塔诺]"));
}

TEST_P(TouchBrowsingTest, ASelectedTextIsCopiedAndPastedIntoAField)
{
    ASSERT_TRUE(OpenSample("text", "靠右"));
    const RECT word = drive->Find("居中").value().rect;
    ASSERT_TRUE(drive->Hold(word.Centre()));
    ASSERT_TRUE(drive->Click("选取模式"));
    // Starts 5 pixels before the word and ends 5 after it, so that both its characters are
    // selected, and stays 2 pixels inside the line's height.
    ASSERT_TRUE(drive->Drag({word.left - 5, word.top + 2}, {word.right + 5, word.bottom - 2}, 100));
    ASSERT_TRUE(drive->Hold(word.Centre()));
    ASSERT_TRUE(drive->Click("复制"));

    ASSERT_TRUE(OpenSample("form", "昵称"));
    // The field already holds 小塔, and the pasted 居中 goes after it.
    ASSERT_TRUE(Click({"小塔", "菜单", "粘贴"}));
    ASSERT_TRUE(drive->Key("enter"));
    EXPECT_TRUE(Shows({"小塔居中"}));
}

} // namespace
