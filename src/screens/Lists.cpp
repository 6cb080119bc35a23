/*
 * Sets up the screens' scrolling containers and keeps the focused child in sight when such a list
 * is moved or a row is chosen.
 */
#include "screens/Lists.h"

#include "layout/Container.h"

namespace {

void Reveal(ZQCContainer& list, const ZQCObject& part)
{
    // Both scrolls are 0 when the part fits. With a view bottom of 200, a margin of 3 and a part
    // ending at 230, the first is -33; the top is measured only after it.
    const RECT view = list.GetAbsRect();
    list.Scroll(std::min(0, view.bottom - list.m_nMarginBottom - part.GetAbsRect().bottom));
    list.Scroll(std::max(0, view.top + list.m_nMarginTop - part.GetAbsRect().top));
}

} // namespace

void SetUpList(ZQCContainer& list, ListContent content)
{
    list.SetMargins(Scale(2), Scale(3), Scale(2), Scale(3));
    list.m_nSpacing = content == ListContent::Rows ? 0 : Scale(5);
    list.m_nScrollMode = content == ListContent::Rows ? ScrollMode::Animated : ScrollMode::Immediate;
    list.m_nFocusMode = FocusMode::AtPenDown;
    list.m_fDrawBackground = true;
}

void MoveList(ZQCContainer& list, const RECT& rect)
{
    // The fonts may have changed.
    list.ClearReCalc();
    if (rect == list.GetItemRect()) return;

    ZQCObject* focused = list.GetFocusObj();
    list.Move(rect.left, rect.top, rect.Width(), rect.Height());
    if (focused == &list) return;
    // Reveal measures positions, so the layout must be finished first.
    list.FinishCalc();
    focused->SetSelfFocus(nullptr);
    Reveal(list, *focused);
}

void FocusListRow(ZQCContainer& list, int index, int scroll)
{
    index = std::min(index, list.GetChildCount() - 1);
    const ZQCObject* row = list.GetChild(index);
    if (!row) return;

    list.SetFocusIndex(index);
    list.FinishCalc();
    list.Scroll(scroll);
    Reveal(list, *row);
}
