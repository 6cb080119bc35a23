/*
 * Types into the text input screen and a bookmark field on a phone with keys, and checks the texts
 * that arrive in `received`. The fixture opens the screen, so each of its tests begins with an
 * empty text.
 */
#include "controls/fields/InputEdit.h"
#include "platform/system/Screen.h"
#include "screens/BookmarkEditView.h"
#include "screens/ScreenTest.h"
#include "screens/TextInputView.h"
#include "screens/stores/Clipboard.h"

using testing::ElementsAre;

namespace {

class TextInputViewTest : public ScreenTest {
protected:
    TextInputViewTest() : ScreenTest(DeviceKind::Phone) { Open<ZQCTextInputView>(page); }
};

TEST_F(TextInputViewTest, AsksUntilThereIsAText)
{
    // Confirming an empty text only brings up the message, and the second F2 dismisses it.
    display.Key(VK_F2).WaitFor(u"请输入内容").Key(VK_F2);
    // Back deletes the x and does not leave the screen; the text must outlast the turn for 诺 to
    // join it.
    display.Type(u"塔x").Key(VK_TBACK).Then(RotateScreen).Key(VK_DOWN).Type(u"诺").Key(VK_F2);
    Run();
    EXPECT_THAT(received, ElementsAre(u"塔诺"));
    EXPECT_TRUE(IsClosed());
    EXPECT_FALSE(GetInputEdit());
}

TEST_F(TextInputViewTest, EnterBreaksTheLineAndTheTextIsSentAsTyped)
{
    display.Type(u"塔").Key(VK_RETURN).Type(u"诺").Key(VK_RETURN);
    Run();
    EXPECT_FALSE(IsClosed());
    EXPECT_THAT(received, ElementsAre());
    display.Key(VK_F2);
    Run();
    EXPECT_THAT(received, ElementsAre(u"塔\n诺\n"));
}

TEST_F(TextInputViewTest, TheMenuCutsAndPastesTheSelection)
{
    display.Type(u"abc");
    // Nothing is selected yet, so this copy adds nothing to the clipboard, which ends up with just
    // the c.
    Menu(u"复制").Key(VK_LEFT, true);
    // Cuts the selected c and moves the caret before "ab", so pasting gives "cab".
    Menu(u"剪切").Key(VK_LEFT).Key(VK_LEFT);
    Menu(u"粘贴").Key(VK_RETURN).Key(VK_F2);
    Run();
    EXPECT_THAT(received, ElementsAre(u"cab"));
    EXPECT_THAT(ZQCClipboard::GetInstance().GetItems(), ElementsAre(ZQCClipItem{u"c", false}));
}

TEST_F(ScreenTest, TheEditMenuBarServesAField)
{
    ZQCClipboard::GetInstance().Add(u"短语", true);
    Open<ZQCBookmarkEditView>();
    display.Key(VK_RETURN).Type(u"a");
    // The long text screen takes over the field's "a", and F1 hands back "ab".
    Menu(u"长文字输入").WaitFor(u"文本输入").Type(u"b").Key(VK_F1);
    Menu(u"粘贴").Click(u"短语").WaitFor(u"ab短语");
    display.Key(VK_RETURN).Type(u"c").Click(u"确认");
    Run();
    EXPECT_FALSE(GetInputEdit());
    EXPECT_TRUE(display.Shows(u"ab短语c"));
    EXPECT_TRUE(display.Shows(u"取消"));
}

} // namespace
