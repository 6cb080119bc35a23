// Controls inside a scrolling container, as pages have them.

#include "controls/ComboBox.h"
#include "controls/ControlTest.h"
#include "controls/text/CtrlTextEx.h"
#include "layout/Container.h"
#include "ui/LayoutLock.h"

namespace {

// The container is the page's child and the controls are items of the container, so focus and pen
// input reach them through it.
class InContainerTest : public ControlTest {
protected:
    InContainerTest() { container.Move(0, 0, 240, 300); }

    ZQCComboBox& AddCombo()
    {
        auto& combo = *container.Append(std::make_unique<ZQCComboBox>());
        combo.SetUserData(page);
        combo.AddItem(u"甲");
        combo.AddItem(u"乙");
        combo.SelectIndex(0);
        return combo;
    }

    ZQCContainer& container = Add<ZQCContainer>();
};

TEST_F(InContainerTest, ListClosesOnATapBesideItAndGivesTheKeysBack)
{
    ZQCComboBox& combo = AddCombo();
    // The second item's text is on the display only while the list is open, which makes it the
    // sign of an open list.
    ASSERT_TRUE(display.Click(u"甲").WaitFor(u"乙").Tap({100, 250}).Run());
    EXPECT_FALSE(display.Shows(u"乙"));

    // The click on the second item selects it and closes the list. Enter then opens the list
    // again, Up moves to the first item and Enter picks it. This works only if the closed list
    // gave the keys back.
    ASSERT_TRUE(display.Click(u"甲").Click(u"乙").Key(VK_RETURN).Key(VK_UP).Key(VK_RETURN).Run());
    EXPECT_EQ(combo.GetSelectedItem(), combo.FindItem(0));
    EXPECT_EQ(page->GetFocusObj(), &container);
}

TEST_F(InContainerTest, EmptyingTheContainerTakesAnOpenListOffThePage)
{
    AddCombo();
    ASSERT_TRUE(display.Click(u"甲").WaitFor(u"乙").Run());
    container.ClearContent();
    Repaint();
    // An open list is a child of the page and not of the container, so clearing the container has
    // to remove it as well. The one child left is the container.
    EXPECT_EQ(page->GetChildren().size(), 1u);
    EXPECT_FALSE(display.Shows(u"乙"));
}

TEST_F(InContainerTest, MatchAtTheTopOfALinkTallerThanTheScreenFocusesIt)
{
    auto& link = *container.Append(std::make_unique<ZQCCtrlTextEx>());
    // The match sits in the first two characters, followed by 1000 more, so the link can never be
    // wholly in view.
    link.SetText(u"目标" + std::u16string(1000, u'文'));
    link.m_fInteractive = true;
    container.m_nFocusMode = FocusMode::AtPenDown;
    Repaint();

    const LayoutLock lock;
    ZQCTextMatch* match = nullptr;
    ASSERT_EQ(container.FindText(u"目标", match), 1);
    SelectLink(*match, true);
    EXPECT_TRUE(link.HasFocus());
    // Selecting the match moves the focus but must not follow the link.
    EXPECT_TRUE(page->activated.empty());
}

} // namespace
