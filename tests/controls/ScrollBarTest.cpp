/*
 * Checks where the scroll bar draws its thumb and which scroll distances it sends while the thumb
 * is dragged. The bar is a member of the fixture with the page as its parent, and a hook on the
 * page records the distances.
 */
#include "controls/ScrollBar.h"

#include "controls/ControlTest.h"
#include "platform/window/Message.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class ScrollBarTest : public ControlTest {
protected:
    ScrollBarTest()
    {
        bar.SetParent(page);
        bar.SetRect({235, 0, 240, 200});
        page->hook = [this](UINT message, WPARAM wParam, LPARAM) {
            if (message == WM_VSCROLL) deltas.push_back(static_cast<int>(wParam));
            return 0;
        };
    }

    // The hook refers to members of this class, which are destroyed before the page in the base
    // class.
    ~ScrollBarTest() override { page->hook = nullptr; }

    void Show(int contentHeight, int position)
    {
        bar.m_rcRange = {0, 0, 240, contentHeight};
        bar.m_nPos = position;
        DeviceContext dc;
        bar.Paint(&dc);
    }

    ZQCScrollBar bar;
    std::vector<int> deltas;
};

TEST_F(ScrollBarTest, ThumbShowsHowMuchIsInViewAndWhere)
{
    EXPECT_FALSE(bar.IsAtEnd(1000));
    const struct {
        int content;
        int position;
        int top;
        int bottom;
    } cases[] = {{200, 0, 1, 199},
                 {1000, 0, 1, 40},
                 {5000, 2400, 90, 110},
                 {20'000'200, 20'000'000, 179, 199},
                 {1000, 800, 160, 199}};
    for (const auto& [content, position, top, bottom] : cases) {
        Show(content, position);
        EXPECT_EQ(bar.GetThumbRect(), (RECT{235, top, 240, bottom})) << content << " at " << position;
    }
    EXPECT_TRUE(bar.IsAtEnd(0));
}

TEST_F(ScrollBarTest, OnlyADragThatStartsNearTheThumbScrollsAndNeverPastTheEnd)
{
    Show(1000, 0);
    // The thumb ends at 40. A pen at 60 is too far from it, while 59 still takes hold.
    bar.OnLButtonDown(237, 60);
    bar.OnMouseMove(237, 100);
    EXPECT_TRUE(deltas.empty());

    bar.OnLButtonDown(237, 59);
    // 800 of content go over 159 of travel. Ten down give 50; 231 down would give 1162 but are
    // capped at the 800 that remain, as the position stays 0 here; 300 up give -1509.
    for (const int y : {69, 300, 0})
        bar.OnMouseMove(237, y);
    bar.OnLButtonUp(237, 0);
    bar.OnMouseMove(237, 100);
    EXPECT_THAT(deltas, ElementsAre(50, 800, -1509));
}

} // namespace
