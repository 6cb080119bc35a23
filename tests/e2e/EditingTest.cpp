/*
 * Plays a user who edits text in a running browser, on a keypad phone or a touch screen, and
 * judges the outcome by the texts that the screen then shows. The tests act through `drive`, which
 * sends keys, taps and commands and finds texts with their places. The first fixtures work on the
 * sample pages; the tall-field ones build a page, serve it from `site` and enter its address.
 * Steps that later ones rest on are asserted, so a test stops at the first that fails, while the
 * results under test are mostly expectations.
 */
#include "browser/Packages.h"
#include "e2e/SiteTest.h"
#include "foundation/Format.h"
#include "platform/kernel/CodePage.h"
#include "support/BrowserTest.h"
#include "ui/ViewCommand.h"

using testing::AssertionResult;

namespace {

class EditingTest : public BrowserTest {
protected:
    explicit EditingTest(DeviceKind kind = DeviceKind::Touch) : BrowserTest(kind) {}

    void SetUp() override { ASSERT_TRUE(Start()); }

    // The field has no text to look for, so it is hit 20 pixels in from the label's left edge and
    // 20 below its bottom. The label must already be on the screen, as the result of Find is
    // unwrapped at once.
    AssertionResult TapFieldBelow(std::string_view label)
    {
        const RECT rect = drive->Find(label).value().rect;
        return drive->Tap({rect.left + 20, rect.bottom + 20});
    }
};

class KeypadEditingTest : public EditingTest {
protected:
    KeypadEditingTest() : EditingTest(DeviceKind::Phone) {}
};

TEST_F(KeypadEditingTest, BackAndTheDigitsEditAFieldWithoutActingAsShortcuts)
{
    ASSERT_TRUE(OpenSample("form", "昵称"));
    // In the name, which holds 小塔, 1 and 2 are typed, Back deletes the 2, Left steps before the 1
    // and 5 goes in there: 小塔51. Down then leaves that field for the age, which drops * and # and
    // keeps 42.
    ASSERT_TRUE(drive->Key("down enter 1 2 back left 5 down enter 4 * # 2 enter"));
    EXPECT_TRUE(drive->Shows("小塔51"));
    EXPECT_TRUE(drive->Shows("42"));
}

TEST_F(EditingTest, ACopiedTextIsPastedFromTheStoreAsFarAsTheFieldAcceptsIt)
{
    ASSERT_TRUE(OpenSample("form", "昵称"));
    ASSERT_TRUE(TapFieldBelow("昵称"));
    ASSERT_TRUE(drive->Command(EditCommand::LongText));
    ASSERT_TRUE(drive->Key("enter 7 enter soft1"));
    ASSERT_TRUE(drive->Hold(drive->Find("小塔 7").value().rect.Centre()));
    ASSERT_TRUE(drive->Click("全选"));
    ASSERT_TRUE(drive->Command(EditCommand::Copy));

    ASSERT_TRUE(TapFieldBelow("年龄"));
    // Left puts the caret between the 1 and the 2. Of the pasted 小塔 7 the age accepts the 7 alone,
    // which gives 172; a paste at the end would give 127.
    ASSERT_TRUE(drive->Key("1 2 left"));
    ASSERT_TRUE(drive->Command(EditCommand::Paste));
    // Paste offers the stored texts to choose from, and the copied one is picked by its wording.
    ASSERT_TRUE(drive->Click("小塔 7"));
    EXPECT_TRUE(drive->Wait("172"));
}

TEST_F(EditingTest, TheLongTextDialogDoesNotRevealAPassword)
{
    ASSERT_TRUE(OpenSample("login", "用户名"));
    ASSERT_TRUE(drive->Key("down down enter"));
    ASSERT_TRUE(drive->Type("secret"));
    ASSERT_TRUE(drive->Command(EditCommand::LongText));
    // The dialog's title is awaited first, since a missing "secret" proves nothing before the
    // dialog is up.
    ASSERT_TRUE(drive->Wait("文本输入"));
    EXPECT_FALSE(drive->Shows("secret"));
    ASSERT_TRUE(drive->Key("soft1"));
    EXPECT_TRUE(drive->Shows("******"));
}

TEST_F(EditingTest, EnterOrATapOnThePageEndsTheTypingInTheFindBarAndFollowsNoLink)
{
    constexpr POINT kFindField{100, 280};
    ASSERT_TRUE(OpenSample("text", "夹着链接"));
    // Gives the page's link the focus, so that an Enter that got past the find bar would follow it
    // and 夹着链接 would leave the screen.
    ASSERT_TRUE(drive->Key("down"));
    ASSERT_TRUE(drive->Command(ViewCommand::Find));
    ASSERT_TRUE(drive->Tap(kFindField));
    ASSERT_TRUE(drive->Key("1 left 2"));
    // 确认 stands on the screen as long as a field is being edited; here and below it tells whether
    // the typing goes on.
    EXPECT_TRUE(drive->Shows("确认"));

    ASSERT_TRUE(drive->Key("enter"));
    EXPECT_FALSE(drive->Shows("确认"));
    EXPECT_TRUE(drive->Shows("21"));
    EXPECT_TRUE(drive->Shows("夹着链接"));

    ASSERT_TRUE(drive->Tap(kFindField));
    ASSERT_TRUE(drive->Click("居中"));
    EXPECT_FALSE(drive->Shows("确认"));
}

TEST_F(EditingTest, WhatIsTypedWhileTheFindBarShowsOpensItsFieldAndADigitThereIsNoShortcut)
{
    ASSERT_TRUE(OpenSample("text", "夹着链接"));
    ASSERT_TRUE(drive->Command(ViewCommand::Find));
    // No tap on the field comes first: the key itself has to open it and also be its first
    // character, hence 1链接 below.
    ASSERT_TRUE(drive->Key("1"));
    ASSERT_TRUE(drive->Type("链接"));
    EXPECT_TRUE(drive->Shows("确认"));

    ASSERT_TRUE(drive->Key("enter"));
    EXPECT_TRUE(drive->Shows("1链接"));
    EXPECT_TRUE(drive->Shows("夹着链接"));
}

TEST_F(EditingTest, TheKeysThatTypeTheirOwnCharacterOnlyTypeItIntoTheFindBar)
{
    ASSERT_TRUE(OpenSample("text", "夹着链接"));
    for (const std::string_view key : {"#", "*", "5"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(drive->Command(ViewCommand::Find));
        ASSERT_TRUE(drive->Key(key));
        // Neither the page's shortcut menu nor a reload nor a link's click.
        EXPECT_FALSE(drive->Shows("全屏/非全屏"));
        ASSERT_TRUE(drive->Type("链接"));
        EXPECT_TRUE(drive->Shows("确认"));
        ASSERT_TRUE(drive->Key("enter"));
        EXPECT_TRUE(drive->Shows(std::string(key) + "链接"));
        EXPECT_TRUE(drive->Shows("夹着链接"));
        // Closes the bar, so that the next key meets one that has just been opened.
        ASSERT_TRUE(drive->Command(ViewCommand::StopFind));
    }
}

/// Where a multi-line field that is taller than the room above the input panel stands on its page.
struct TallFieldCase {
    // Names the case in failure messages and the page's address, so it must differ from case to
    // case.
    std::string name;
    int linesBefore;
    int linesAfter;
    bool landscape;
};

class TallFieldTest : public SiteTest {
protected:
    static constexpr int kRows = 20;
    // More lines than the field has rows, so the end of the text, where the typing goes, does not
    // fit in together with the beginning.
    static constexpr int kTextLines = 30;

    void SetUp() override { ASSERT_TRUE(Start()); }

    // The texts around the field count from 0 and its own lines from 1, so the tests can wait for
    // 上文0 or 第1行 and expect the last line to be 第30行.
    static std::string PageWithField(const TallFieldCase& where)
    {
        ZQCPageElement root;
        for (int line = 0; line < where.linesBefore; ++line)
            root.AddChild(ElementId::Txt, Utf8ToWide(Format("上文%d", line)));
        std::u16string text;
        for (int line = 1; line <= kTextLines; ++line)
            text += Utf8ToWide(Format("%s第%d行", line > 1 ? "\r\n" : "", line));
        root.AddChild(ElementId::Form)
            .AddChild(ElementId::Field, text)
            .NewAttr(AttrId::Lines, kRows)
            .NewAttr(AttrId::Name, u"note");
        for (int line = 0; line < where.linesAfter; ++line)
            root.AddChild(ElementId::Txt, Utf8ToWide(Format("下文%d", line)));
        return HttpAnswer(PackageOf({root}));
    }
};

// Just kinds with an input panel; the keypad phone has its own suite below.
INSTANTIATE_TEST_SUITE_P(, TallFieldTest, testing::Values(DeviceKind::Touch, DeviceKind::TouchVga));

// Editing such a field used to open its edit window again at each notice of the input panel, which itself
// raised the panel once more, and the program never came to rest.
TEST_P(TallFieldTest, IsEditedWithTheCaretsLineInViewWhereverItStands)
{
    const std::vector<TallFieldCase> cases{
        {"top", 0, 10, false},
        {"middle", 5, 10, false},
        {"bottom", 25, 0, false},
        {"landscape", 5, 10, true},
    };
    for (const TallFieldCase& where : cases) {
        SCOPED_TRACE(where.name);
        const std::string path = "/" + where.name + ".gbza";
        site.Serve(path, PageWithField(where));
        if (where.landscape) {
            ASSERT_TRUE(drive->Rotate());
        }
        ASSERT_TRUE(Enter(site.Url(path)));
        ASSERT_TRUE(drive->Wait(where.linesBefore > 0 ? "上文0" : "第1行"));
        for (int step = 0; step < 10 && !drive->Shows("第12行"); ++step)
            ASSERT_TRUE(drive->Drag({100, 200}, {100, 60}, 300));
        // On a busy machine the pen's moves may come close enough together to make a flick that carries the
        // page past the line; it is brought back slowly.
        for (int step = 0; step < 10 && !drive->Shows("第12行"); ++step)
            ASSERT_TRUE(drive->Drag({100, 100}, {100, 160}, 600));

        ASSERT_TRUE(drive->Tap(drive->Find("第12行").value().rect.Centre()));
        ASSERT_TRUE(drive->Type("尾"));
        EXPECT_TRUE(drive->Shows("第30行尾")) << "the caret's line is out of sight";
        ASSERT_TRUE(drive->Click("确认"));
        if (where.landscape) {
            // The cases share one running browser, so the screen is turned back for the next.
            ASSERT_TRUE(drive->Rotate());
        }
    }
}

// A suite of its own, because a further kind for TallFieldTest would also run the pen's test on
// the keypad phone.
class TallFieldByKeysTest : public TallFieldTest {};

INSTANTIATE_TEST_SUITE_P(, TallFieldByKeysTest, testing::Values(DeviceKind::Phone));

// A keypad phone has no input panel whose notice would scroll the page, so the edit window opened with its
// caret on a line below the screen, and what was typed stayed out of sight.
TEST_P(TallFieldByKeysTest, OpensWithTheCaretsLineInView)
{
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "turned" : "upright");
        const std::string path = landscape ? "/turned.gbza" : "/upright.gbza";
        // The name stays empty, as PageWithField reads nothing but the two line counts.
        site.Serve(path, PageWithField({"", 5, 10, landscape}));
        if (landscape) {
            ASSERT_TRUE(drive->Rotate());
        }
        ASSERT_TRUE(Enter(site.Url(path)));
        ASSERT_TRUE(drive->Wait("上文0"));
        ASSERT_TRUE(drive->Key("down"));
        ASSERT_TRUE(drive->Key("enter"));
        ASSERT_TRUE(drive->Type("尾"));
        EXPECT_TRUE(drive->Shows("第30行尾")) << "the caret's line is out of sight";
        // Leaves the field, so that the next round does not enter its address while this one is
        // still being edited.
        ASSERT_TRUE(drive->Key("down"));
    }
}

} // namespace
