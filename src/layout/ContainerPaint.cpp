// A container's painting, coordinates and selection rectangle.

#include "controls/ScrollBar.h"
#include "layout/Container.h"
#include "platform/gdi/Shapes.h"
#include "ui/FontMgr.h"
#include "ui/Geometry.h"
#include "ui/LayoutLock.h"
#include "ui/skin/Skin.h"

// Paints in layers: background, children within the clip box, scroll bar, and the selection
// outline on top. Layout is brought up to date first, with the font already selected, because the
// rectangles read afterwards depend on it. The selection is kept in content coordinates and passes
// through LocalToRoot() on its way to the screen, so it moves with the content.
void ZQCContainer::PaintContent(HDC hdc, int shiftX, int shiftY)
{
    if (IsHidden()) return;
    const LayoutLock lock;
    const FontScope font(hdc, ZQCFontMgr::GetInstance().GetFont(m_nFontCode));
    ReCalc(hdc, false);

    const RECT area = GetAbsRect().Offset(shiftX, shiftY);
    const ClipScope clip(hdc, area);
    SetBkMode(hdc, BkMode::Transparent);
    // Set only after `area` is taken, since GetAbsRect() reads this field too and would give
    // another rectangle. It goes back to 0 at the end because coordinates are also asked for
    // outside a paint.
    m_nPaintShiftY = shiftY;
    if (m_fDrawBackground) FillRect(hdc, area, GetBackgroundColor());

    // A paint of part of the window passes over the children outside it.
    const RECT shown = area.Intersection(GetClipBox(hdc));
    const ChildRange range = GetChildrenIn(shown);
    for (int index = range.begin; index < range.end; ++index) {
        if (IsShowingIn(*m_vecChildren[index], shown)) m_vecChildren[index]->Paint(hdc);
    }
    if (m_nMaxScroll != 0)
        m_pScrollBar->Paint(hdc);
    else
        m_pScrollBar->Draw(hdc);
    // The corners are put in order first, as a selection dragged up or to the left has its right
    // below its left or its bottom above its top.
    if (const std::optional<RECT> selection = GetSelRect()) DrawFocusRect(hdc, Normalised(*selection));
    m_nPaintShiftY = 0;
}

RECT ZQCContainer::GetBarStrip() const
{
    const RECT area = GetAbsRect();
    return {area.right - GetBarWidth(), area.top, area.right, area.bottom};
}

// The first colour that is set wins: the skin's page colour, if m_fIgnoreFontColor is on, then
// m_crBack, then g_clrPage, then white.
COLORREF ZQCContainer::GetBackgroundColor() const
{
    const ZQCSkin& skin = ZQCSkin::GetInstance();
    if (skin.m_fIgnoreFontColor) {
        const std::optional<ZQCSkinState> page = skin.GetWidgetState(u"page");
        if (page && page->backColor != kNoColor) return page->backColor;
    }
    if (m_crBack != kNoColor) return m_crBack;
    return g_clrPage != kNoColor ? g_clrPage : kWhite;
}

// m_nScrollPos runs from 0 down to -m_nMaxScroll, so adding it moves content up: at -120, a point
// at y 150 lands at 30.
POINT ZQCContainer::LocalToRoot(POINT point) const
{
    return ZQCBlock::LocalToRoot({point.x + m_nPaintShiftX, point.y + m_nScrollPos + m_nPaintShiftY});
}

RECT ZQCContainer::GetAbsRect() const
{
    return ZQCBlock::GetAbsRect().Inflated(0, -m_nPaintShiftY);
}

std::optional<RECT> ZQCContainer::GetViewRect() const
{
    return GetAbsRect().Inflated(0, -m_nPaintShiftY);
}

// Asks itself first, then the children in order, depth first. Only m_fSelecting counts here,
// whatever the select mode says.
ZQCObject* ZQCContainer::GetSelectionOwner()
{
    if (m_fSelecting) return this;
    for (const auto& child : m_vecChildren) {
        if (ZQCObject* owner = child->GetSelectionOwner()) return owner;
    }
    return nullptr;
}

std::optional<RECT> ZQCContainer::GetSelRect() const
{
    if (!IsSelecting() || m_rcSel.Size() == SIZE{}) return std::nullopt;
    const POINT origin = LocalToRoot({});
    return m_rcSel.Offset(origin.x, origin.y);
}

void ZQCContainer::ClearSelection(bool withChildren)
{
    const LayoutLock lock;
    m_rcSel = {};
    m_fSelecting = false;
    ZQCBlock::ClearSelection(withChildren);
}
