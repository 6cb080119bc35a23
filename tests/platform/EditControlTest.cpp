/*
 * Drives the edit control as a user would, by keys, typed characters, pen and clipboard, and
 * checks its text, selection and picture. Input given to the MemoryDisplay takes effect when it
 * runs; Text runs it before reading, and other checks need a Run first. Control and pen positions
 * are measured in characters of the system font.
 */
#include "platform/controls/EditControl.h"

#include "platform/display/MemoryDisplay.h"
#include "platform/system/ResourceTables.h"
#include "platform/system/SystemDialog.h"
#include "platform/window/Caret.h"
#include "platform/window/Clipboard.h"
#include "support/TestDevice.h"

#include <gtest/gtest.h>

namespace {

// Typed control characters stand for the usual shortcuts: Ctrl+A is 1, Ctrl+C is 3, and so on
// through the alphabet.
constexpr std::u16string_view kSelectAll = u"\x01";
constexpr std::u16string_view kCopy = u"\x03";
constexpr std::u16string_view kPaste = u"\x16";
constexpr std::u16string_view kCut = u"\x18";
constexpr std::u16string_view kUndo = u"\x1A";

class EditControlTest : public testing::Test {
protected:
    /// Five ideographs wide and two lines high.
    void Open(uint32_t style, std::u16string_view text = {})
    {
        // The 2 extra pixels leave one on each side of the text, which is why At begins its
        // columns at x = 1.
        window = CreateWindowEx({.className = kEditClass,
                                 .text = text,
                                 .style = style | WS_VISIBLE | WS_EX_NOACTIVATE,
                                 .rect = RECT::At(0, kTop, 5 * charWidth + 2, 2 * lineHeight)});
        edit = GetWindowObject<EditControl>(window);
        SetFocus(window);
    }

    std::u16string Text()
    {
        EXPECT_TRUE(display.Run());
        return GetWindowText(window);
    }

    POINT At(int column, int line) const { return {1 + column * charWidth, kTop + line * lineHeight + 2}; }

    static constexpr int kTop = 100;
    // Comes first, so the device is in place before the display is built and the font is measured,
    // and goes last.
    TestDevice device{DeviceKind::Touch};
    MemoryDisplay display;
    const int charWidth = GetSystemFont()->GetWidth(u"汉");
    const int lineHeight = GetSystemFont()->GetMetrics().LineHeight();
    HWND window = nullptr;
    std::shared_ptr<EditControl> edit;
};

TEST_F(EditControlTest, TypesDeletesAndUndoesWholeCharacters)
{
    Open(0, u"塔");
    display.Type(u"诺𠀀b").Key(VK_RETURN);
    EXPECT_EQ(Text(), u"塔诺𠀀b");
    // One undo takes back the whole run of typing, not its last character.
    display.Type(kUndo);
    EXPECT_EQ(Text(), u"塔");
    // The second undo reverses the first and brings back 塔诺𠀀b. Left and Backspace then remove 𠀀,
    // both its UTF-16 units at once, and Home and Delete remove 塔.
    display.Type(kUndo).Key(VK_LEFT).Key(VK_TBACK).Key(VK_HOME).Key(VK_DELETE);
    EXPECT_EQ(Text(), u"诺b");
}

TEST_F(EditControlTest, TakesOnlyWhatItsStyleAndLimitAllow)
{
    // The limit counts UTF-16 units: 𠀀 needs two, so after abcd it is left out whole. Line breaks
    // shrink to one unit each, which lets a, b and c fit into five.
    const struct {
        uint32_t style;
        std::u16string_view pasted, expected;
    } cases[] = {
        {0, u"abcdefg", u"abcde"},
        {0, u"abcd𠀀", u"abcd"},
        {0, u"ab\r\ncd", u"ab"},
        {ES_NUMBER, u"1a-2汉3", u"123"},
        {ES_MULTILINE, u"a\r\nb\rc\x07", u"a\nb\nc"},
    };
    for (const auto& [style, pasted, expected] : cases) {
        Open(style);
        edit->LimitText(5);
        SetClipboardText(pasted);
        display.Type(kPaste);
        EXPECT_EQ(Text(), expected);
    }

    Open(0, u"longer than the limit");
    // Text already over the limit is not shortened. Typing is refused, but deleting still works.
    edit->LimitText(5);
    display.Type(u"x").Key(VK_TBACK);
    EXPECT_EQ(Text(), u"longer than the limi");
}

TEST_F(EditControlTest, SelectsByKeyAndPenForTheClipboard)
{
    Open(ES_MULTILINE, u"一二三四五六七");
    display.Key(VK_LEFT, true).Key(VK_LEFT, true).Type(kCut).Key(VK_UP).Key(VK_HOME).Type(kPaste);
    EXPECT_EQ(Text(), u"六七一二三四五");

    // The lines are now 六七一二三 and 四五. The pen goes back from offset 6 to offset 3, which selects
    // 二三四.
    ASSERT_TRUE(display.PenDown(At(1, 1)).PenMove(At(3, 0)).PenUp(At(3, 0)).Type(kCopy).Run());
    EXPECT_EQ(GetClipboardText(), u"二三四");
    // Right ends the selection at its far end, offset 6, although the pen had left off at offset
    // 3.
    display.Key(VK_RIGHT).Type(u"!");
    EXPECT_EQ(Text(), u"六七一二三四!五");
}

TEST_F(EditControlTest, NeverGivesAPasswordAway)
{
    Open(ES_PASSWORD, u"abc");
    EXPECT_EQ(Text(), u"abc");
    EXPECT_TRUE(display.Shows(u"***"));
    display.Type(kSelectAll).Type(kCopy).Type(kCut);
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(GetClipboardText(), u"");
}

TEST_F(EditControlTest, WrapsAndScrollsToTheCaretWhichKeepsItsColumn)
{
    Open(ES_MULTILINE, u"一二三四五六\n\n甲乙丙");
    ASSERT_TRUE(display.Run());
    EXPECT_EQ(edit->GetLineCount(), 4);
    EXPECT_TRUE(display.Shows(u"甲乙丙"));
    EXPECT_FALSE(display.Shows(u"一"));

    // The caret starts in column 3 of 甲乙丙, passes the empty line and the one holding just 六, and
    // is back in column 3 on the first line.
    ASSERT_TRUE(display.Key(VK_UP).Key(VK_UP).Key(VK_UP).Run());
    EXPECT_EQ(edit->GetSelection(), (TextRange{3, 3}));
    EXPECT_TRUE(display.Shows(u"一二三四五"));

    MoveWindow(window, RECT::At(0, kTop, 1, lineHeight));
    // Even a width too small for one character gives each its own line: 6 + 1 for the empty line +
    // 3 = 10.
    EXPECT_EQ(edit->GetLineCount(), 10);
}

TEST_F(EditControlTest, ALongLineScrollsSideways)
{
    Open(0, u"一二三四五六七八");
    EXPECT_EQ(GetCaretPos()->x, At(5, 0).x);
    ASSERT_TRUE(display.Tap(At(1, 0)).Run());
    // Eight characters with room for five leave three scrolled off, so column 1 on screen is
    // offset 4.
    EXPECT_EQ(edit->GetSelection().start, 4);
}

TEST_F(EditControlTest, FillsTheTextDialogAndScrollsByItsBar)
{
    const HWND dialog = CreateDialog(IDD_TEXT_INPUT, nullptr, DefWindowProc);
    window = GetDlgItem(dialog, IDC_TEXT_INPUT_EDIT);
    SetWindowText(window, u"开头" + std::u16string(40, u'\n'));
    ShowWindow(dialog, SW_SHOW);
    // Nothing sets the focus here: showing the dialog must bring it to the edit control, with the
    // caret after the existing text.
    display.Type(u"结尾");
    EXPECT_TRUE(Text().ends_with(u"\n结尾"));
    EXPECT_EQ(display.Pixel(GetWindowRect(window).Centre()), kWhite);
    EXPECT_FALSE(display.Shows(u"开头"));

    const RECT rect = GetWindowRect(window);
    ASSERT_TRUE(display.Tap({rect.right - 3, rect.top + 2}).Run());
    EXPECT_TRUE(display.Shows(u"开头"));
}

} // namespace
