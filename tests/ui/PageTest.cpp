/*
 * Drives a page of Pad children with keys and taps, and checks which child gets the focus and what
 * the page reports as activated. Input steps are chained on the display and end with Run; the
 * expectations come after it.
 */
#include "platform/window/Window.h"
#include "support/UiTest.h"

#include <gmock/gmock.h>

namespace {

/// Reports its activation when it is released.
class Pad : public ZQCObject {
public:
    void OnLButtonUp(int x, int y) override
    {
        ZQCObject::OnLButtonUp(x, y);
        // The release counts only inside the pad, so a pen that slides off before it is lifted
        // activates nothing.
        if (HitTest(x, y)) ReportActivation();
    }
};

class Page : public UiTest {
protected:
    ZQCObject* AddPad(const RECT& rect, ChildOrder order = ChildOrder::Last)
    {
        // The page takes ownership; the returned pointer is for use while the pad is a child.
        ZQCObject* pad = page->AddChild(std::make_unique<Pad>(), order);
        pad->SetRect(rect);
        return pad;
    }
};

} // namespace

TEST_F(Page, ArrowKeysWalkTheChildrenThatCanTakeTheFocusWithoutWrapping)
{
    ZQCObject* first = AddPad({0, 0, 50, 20});
    // The three pads from here on cannot take the focus: one has an empty rect, one is disabled
    // and one is not interactive.
    AddPad({});
    AddPad({0, 20, 50, 40})->Enable(false);
    AddPad({0, 40, 50, 60})->m_fInteractive = false;
    ZQCObject* last = AddPad({0, 60, 50, 80});

    for (const auto& [key, expected] :
         {std::pair{VK_DOWN, first}, {VK_DOWN, last}, {VK_DOWN, last}, {VK_UP, first}, {VK_UP, first}}) {
        display.Key(key).Run();
        EXPECT_EQ(page->GetFocusObj(), expected);
        EXPECT_NE(first->HasFocus(), last->HasFocus());
    }
}

TEST_F(Page, TheFirstChildGetsATapAndEmptySpaceOnlyDeactivatesIt)
{
    AddPad({0, 0, 50, 50});
    ZQCObject* top = AddPad({0, 0, 30, 30}, ChildOrder::First);
    // Both pads cover (10, 10), and the one that comes first in the order gets the tap. The second
    // tap hits no pad.
    display.Tap({10, 10}).Tap({100, 100}).Run();

    EXPECT_THAT(page->activated, testing::ElementsAre(top));
    EXPECT_TRUE(top->HasFocus());
    EXPECT_FALSE(top->m_fActive);
}

TEST_F(Page, CoveringAPageCancelsItsPressAndADisabledPageIgnoresThePen)
{
    ZQCObject* pad = AddPad({0, 0, 50, 50});
    display.PenDown({10, 10}).Then([&] { page->Deactivate(); }).Run();
    EXPECT_FALSE(pad->IsPenDown());

    page->Enable(false);
    // The pen is still down from before, so it is lifted first. Neither that nor a full tap may
    // activate anything.
    display.PenUp({10, 10}).Tap({10, 10}).Run();
    EXPECT_TRUE(page->activated.empty());
}

TEST_F(Page, RemovingTheFocusedChildPassesTheFocusToTheFirst)
{
    ZQCObject* first = AddPad({0, 0, 50, 20});
    ZQCObject attached;
    page->AttachChild(attached);
    page->SetFocusObj(&attached);

    page->RemoveChild(&attached);
    EXPECT_EQ(page->GetFocusObj(), first);
    page->RemoveChild(first);
    EXPECT_EQ(page->GetFocusObj(), nullptr);
}
