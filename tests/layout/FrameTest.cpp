/*
 * Checks what a frame keeps and finds apart from its layout: the parts of its address, the
 * referer, what clearing leaves behind, its popup menu and the search through its blocks. The
 * tests share the fixture's frame, which is already the page's focused child, so F9 on the display
 * opens its menu. The address tests compare right after the setters, while the search test lays
 * the frame out with Show() first.
 */
#include "LayoutTest.h"
#include "controls/CtrlAnchor.h"
#include "shell/menu/MenuBar.h"
#include "ui/softkeys/TButton.h"

namespace {

using FrameTest = LayoutTest;

TEST_F(FrameTest, SplitsAnAddress)
{
    // A missing scheme and port become http and 80, while a scheme that is given keeps its case.
    // In the path %20 is decoded but %0D%0A stays escaped, so no line break gets in. A port that
    // is not a number leaves all the parts empty.
    const std::pair<std::u16string_view, ZQCUrlParts> cases[] = {
        {u"host/a%20c?b=1", {u"http", u"", u"host", u"80", u"/a c?b=1"}},
        {u"HTTPS://u:p@host:8/", {u"HTTPS", u"u:p", u"host", u"8", u"/"}},
        {u"http://:p@host/%0D%0Ax", {u"http", u":p", u"host", u"80", u"/%0D%0Ax"}},
        {u"http://host:bad/", {}},
    };
    for (const auto& [address, parts] : cases) {
        frame.SetURL(address);
        EXPECT_TRUE(*frame.GetURLParts() == parts) << testing::PrintToString(std::u16string(address));
    }
}

TEST_F(FrameTest, ARefererHasNoUserAndNoLineBreak)
{
    // The user part ends at the @ before the host; the one in the path has to survive.
    frame.SetURL(u"http://u:p@host/a@b");
    EXPECT_EQ(frame.GetReferer(), u"http://host/a@b");
    frame.SetAppUri(u"http://u:p@app/x\r\nEvil: 1");
    EXPECT_EQ(frame.GetReferer(), u"http://app/x%0D%0AEvil: 1");
}

TEST_F(FrameTest, ClearingKeepsOnlyTheTitleAndTheWholeAddresses)
{
    frame.SetURL(u"host/a");
    frame.SetAppUri(u"app");
    frame.SetURLString(u"base");
    frame.SetTitle(u"新闻");
    frame.SetRightButton(u"取消");
    frame.SetRightCommand(510);
    frame.SetLeftCommand(509);
    frame.AddParam(2, 1, u"value");
    frame.SetPopupMenu(std::make_unique<ZQCMenuBar>());
    EXPECT_EQ(frame.GetRightButton()->GetAction().command, CommandId(510));
    EXPECT_EQ(AddBlock(frame).GetBaseUrl(true), u"base");

    frame.ClearContent();
    // The application's address stays behind in the complete part although the other parts are
    // emptied.
    EXPECT_TRUE(*frame.GetURLParts() == ZQCUrlParts{.complete = u"app"});
    EXPECT_EQ(frame.GetBaseUrl(false), u"base");
    EXPECT_EQ(frame.GetTitle(), u"新闻");
    EXPECT_FALSE(frame.GetRightButton() || frame.GetPopupMenu() || !frame.GetParams().empty());
}

TEST_F(FrameTest, F9OpensThePagesMenuOnce)
{
    frame.SetPopupMenu(std::make_unique<ZQCMenuBar>(std::initializer_list<MenuEntry>{{u"回帖", 7}}));
    ASSERT_TRUE(display.Key(VK_F9).Click(u"回帖").Run());
    EXPECT_THAT(page->commands, testing::ElementsAre(7));
    EXPECT_FALSE(display.Shows(u"回帖"));
}

TEST_F(FrameTest, AHiddenSectionIsSearchedButNeitherWalkedNorCopied)
{
    const auto addRun = [](ZQCBlock& parent, std::u16string_view text) {
        return &Add(parent, std::make_unique<ZQCCtrlTextEx>(text));
    };
    addRun(frame, u"a1");
    ZQCBlock& hidden = AddBlock(frame);
    hidden.m_fHideable = true;
    addRun(hidden, u"a2")->m_strName = u"second";
    ZQCCtrlAnchor& anchor = Add(hidden, std::make_unique<ZQCCtrlAnchor>());
    anchor.SetName(u"here");
    const ZQCCtrlTextEx* third = addRun(AddBlock(frame), u"a3");
    Show();

    ZQCTextMatch* first = nullptr;
    ASSERT_EQ(frame.FindText(u"a", first), 3);
    first->m_fCurrent = true;
    ZQCTextMatch* current = nullptr;
    // The search counted a2 as well, but stepping on from a1 passes over the closed block and
    // lands on a3.
    const ZQCTextMatch* next = frame.GetNextLink(current, first);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->m_pRun, third);

    std::u16string text;
    frame.CollectText(text, false);
    EXPECT_EQ(text, u"a1\r\na3");
    EXPECT_EQ(frame.FindAnchor(u"here"), &anchor);
    EXPECT_EQ(frame.FindAnchor(u"Here"), nullptr);
    EXPECT_EQ(frame.FindByName(u"second"), hidden.GetChild(0));
}

} // namespace
