#include "controls/ListBox.h"

#include "controls/PlainLook.h"
#include "platform/window/Keys.h"
#include "platform/window/Message.h"
#include "shell/WindowMgr.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/Messages.h"
#include "ui/Page.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"

#include <utility>

namespace {

constexpr int kBarUnits = 5;
/// The strip along the right edge in which the pen belongs to the scroll bar.
constexpr int kBarZoneUnits = 20;
constexpr COLORREF kSelectedTop = WebColor(0xD9E3F2);
constexpr COLORREF kSelectedBottom = WebColor(0x8EACD7);

/// What the frame and its shadow leave of a list's rectangle.
RECT InsideFrame(const RECT& list)
{
    return {list.left + Scale(2), list.top + Scale(2), list.right - Scale(3), list.bottom - Scale(3)};
}

void DrawPlainFrame(HDC hdc, const RECT& rect)
{
    const int u = GetUnit();
    const RECT box{rect.left, rect.top, rect.right - u, rect.bottom - u};
    FillRect(hdc, box.Offset(u, u), PlainColor::kShadow);
    Rectangle(hdc, box, {PlainColor::kFocusFrame, 2 * u}, PlainColor::kFocusFill);
}

void DrawPlainSelection(HDC hdc, const RECT& row)
{
    const int u = GetUnit();
    FillRect(hdc, row.Inflated(-u, -u), PlainColor::kAccent);
    GradientFillRect(hdc, row.Inflated(-2 * u, -2 * u), kSelectedTop, kSelectedBottom,
                     GradientDirection::Vertical);
}

} // namespace

ZQCListBox::ZQCListBox(ZQCObject& owner) : ZQCObject(ObjectType::ListBox), m_owner(owner)
{
    m_fHidden = true;
}

ZQCListBox::~ZQCListBox()
{
    LeavePage();
}

// Items

ZQCListItem& ZQCListBox::AddItem(std::u16string_view caption)
{
    m_items.push_back({.m_nIndex = Count(m_items), .m_strCaption = std::u16string(caption)});
    if (Count(m_items) > m_nRows && !m_scrollBar) m_scrollBar.emplace().SetParent(this);
    return m_items.back();
}

ZQCListItem* ZQCListBox::FindItem(int index)
{
    return index >= 0 && index < Count(m_items) ? &m_items[index] : nullptr;
}

ZQCListItem* ZQCListBox::SelectIndex(int index)
{
    ZQCListItem* item = FindItem(index);
    if (!item) return nullptr;

    m_pSel = item;
    ScrollToSelection();
    ZQCWindowMgr::Redraw();
    return item;
}

ZQCListItem* ZQCListBox::SelectByText(std::u16string_view caption)
{
    const auto item = std::ranges::find(m_items, caption, &ZQCListItem::m_strCaption);
    return caption.empty() || item == m_items.end() ? nullptr : SelectIndex(item->m_nIndex);
}

// Opening and closing

void ZQCListBox::Show()
{
    // A page gives its focus only to what is shown.
    ZQCObject::Show();
    m_nFontCode = m_owner.m_nFontCode;
    if (m_pPage) {
        if (!std::exchange(m_fInPage, true)) m_pPage->AttachChild(*this);
        m_pPage->MoveToFront(this);
        m_pPage->SetFocusObj(this);
    }
    ScrollToSelection();
    m_pSelAtOpen = m_pSel;
}

void ZQCListBox::Hide()
{
    if (IsHidden()) return;

    CancelPen();
    LeavePage();
    // Whatever closed it, the rows it covered must show again.
    ZQCWindowMgr::Redraw();
    if (m_pSel != m_pSelAtOpen)
        ZQCWindowMgr::SendCall(m_owner.GetRoot(), WM_LIST_PICK, ToParam(m_pSelAtOpen), ToParam(m_pSel));
}

void ZQCListBox::OnRemoved()
{
    LeavePage();
    ZQCObject::OnRemoved();
}

void ZQCListBox::LeavePage()
{
    m_fHidden = true;
    if (std::exchange(m_fInPage, false)) m_pPage->RemoveChild(this);
}

// Geometry and scrolling

void ZQCListBox::Move(int x, int y, int width, int height)
{
    ZQCObject::Move(x, y, width, height);
    if (!m_scrollBar) return;

    RECT bar = InsideFrame(m_rcItem);
    bar.left = bar.right - Scale(kBarUnits);
    m_scrollBar->SetRect(bar);
    m_scrollBar->m_rcRange = RECT::At(bar.left, bar.top, bar.Width(), Count(m_items) * m_nItemHeight);
}

RECT ZQCListBox::GetRowRect(int index) const
{
    const RECT inside = InsideFrame(m_rcItem);
    const int width = inside.Width() - (m_scrollBar ? Scale(kBarUnits + 1) : 0);
    return RECT::At(inside.left, inside.top + (index - m_nTop) * m_nItemHeight, width, m_nItemHeight);
}

RECT ZQCListBox::GetPenArea() const
{
    RECT area = InsideFrame(m_rcItem);
    if (m_scrollBar) area.right -= Scale(kBarZoneUnits);
    return area;
}

ZQCListItem* ZQCListBox::HitItem(int y)
{
    const int index = m_nTop + (y - InsideFrame(m_rcItem).top) / m_nItemHeight;
    return index < GetEndRow() ? FindItem(index) : nullptr;
}

void ZQCListBox::ScrollToRow(int top)
{
    m_nTop = std::max(std::min(top, Count(m_items) - m_nRows), 0);
    if (m_scrollBar) m_scrollBar->m_nPos = m_nTop * m_nItemHeight;
}

void ZQCListBox::ScrollToSelection()
{
    ScrollToRow(m_pSel ? m_pSel->m_nIndex : m_nTop);
}

LRESULT ZQCListBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_VSCROLL || lParam != 0 || !m_scrollBar) return 0;

    // The bar keeps the pixels short of a whole row, or a slow drag would get nowhere.
    const int position = std::max(m_scrollBar->m_nPos + static_cast<int>(wParam), 0);
    ScrollToRow(position / m_nItemHeight);
    m_scrollBar->m_nPos = position;
    ZQCWindowMgr::Redraw();
    return 1;
}

// Keys

bool ZQCListBox::HandleKey(int key)
{
    switch (key) {
    case VK_RETURN:
    case VK_ROCKER:
    case VK_DPAD:
    case VK_ACTION: return false;
    case VK_UP: MoveSelection(-1); break;
    case VK_DOWN: MoveSelection(1); break;
    default: Hide(); break;
    }
    ZQCWindowMgr::Redraw();
    return true;
}

void ZQCListBox::MoveSelection(int step)
{
    const int entry = step > 0 ? m_nTop : GetEndRow() - 1;
    const int index = m_pSel ? m_pSel->m_nIndex + step : entry;
    ZQCListItem* item = FindItem(index);
    if (!item) return;

    m_pSel = item;
    if (index < m_nTop) ScrollToRow(index);
    if (index >= GetEndRow()) ScrollToRow(index - m_nRows + 1);
}

bool ZQCListBox::OnKeyUp(int key)
{
    if (!IsEnabled()) return true;
    if (key != VK_RETURN) return false;
    Hide();
    return true;
}

// Pen

void ZQCListBox::OnLButtonDown(int x, int y)
{
    m_fPenDown = true;
    if (!IsEnabled() || IsHidden()) return;

    if (m_scrollBar && x > m_rcItem.right - Scale(kBarZoneUnits) && x < m_rcItem.right) {
        m_fPenOnBar = m_scrollBar->HitTest(GetBarCentre(), y);
        if (m_fPenOnBar) m_scrollBar->OnLButtonDown(GetBarCentre(), y);
    } else if (GetPenArea().Contains(x, y)) {
        PressRow(HitItem(y));
    }
}

void ZQCListBox::OnMouseMove(int x, int y)
{
    if (!IsEnabled() || IsHidden()) return;

    if (m_fPenOnBar) {
        m_scrollBar->OnMouseMove(GetBarCentre(), y);
    } else if (GetPenArea().Contains(x, y)) {
        if (ZQCListItem* item = HitItem(y)) PressRow(item);
    }
}

void ZQCListBox::PressRow(ZQCListItem* item)
{
    m_fRowPressed = true;
    if (std::exchange(m_pSel, item) != item) ZQCWindowMgr::Redraw();
}

void ZQCListBox::OnLButtonUp(int /*x*/, int /*y*/)
{
    const bool wasOnBar = m_fPenOnBar;
    CancelPen();
    if (wasOnBar) return;

    Hide();
    ZQCWindowMgr::Redraw();
}

void ZQCListBox::CancelPen()
{
    if (m_scrollBar) m_scrollBar->CancelPen();
    m_fPenOnBar = false;
    m_fRowPressed = false;
    m_fPenDown = false;
}

// Painting

void ZQCListBox::Paint(HDC hdc)
{
    if (IsHidden()) return;

    ZQCSkin& skin = ZQCSkin::GetInstance();
    const ZQCDrawnWidget frame = skin.DrawWidget(hdc, u"listbox", m_rcItem);
    if (!frame && !skin.DrawImage(hdc, u"017", m_rcItem)) DrawPlainFrame(hdc, m_rcItem);

    const FontScope font(hdc, ZQCFontMgr::GetInstance().GetFont(m_nFontCode));
    const ScopedTextState colors(hdc, frame.state);
    for (int index = m_nTop; index < GetEndRow(); ++index)
        PaintRow(hdc, m_items[index]);
    if (m_scrollBar) m_scrollBar->Paint(hdc);
}

void ZQCListBox::PaintRow(HDC hdc, const ZQCListItem& item) const
{
    WidgetState state = WidgetState::Normal;
    if (&item == m_pSel) state = m_fRowPressed ? WidgetState::Push : WidgetState::Hover;
    const bool highlighted = state == WidgetState::Hover;

    ZQCSkin& skin = ZQCSkin::GetInstance();
    const RECT row = GetRowRect(item.m_nIndex);
    const ZQCDrawnWidget widget = skin.DrawWidget(hdc, u"listbox_item", row, state);
    if (!widget && highlighted && !skin.DrawImage(hdc, u"tab04", row)) DrawPlainSelection(hdc, row);

    // Raised by the frame's thickness, so that the top row's caption covers that of the combo box.
    RECT caption = row.Offset(0, -Scale(2));
    caption.left += Scale(4);
    const ScopedTextState colors(hdc, SkinOrPlainText(widget.state, highlighted ? kWhite : kNoColor));
    DrawText(hdc, item.m_strCaption, caption, DT_VCENTER);
}
