/*
 * Draws a drop-down selection box and opens, places and closes the list that belongs to it. ReCalc
 * gives the box its size and the list its row height, by which OpenList then divides the room on
 * the screen. A pen release and the Return key both lead to ToggleList, while deactivating the box
 * hides the list. Painting asks the skin first and falls back to plain drawing, for the box and
 * its arrow alike.
 */
#include "controls/ComboBox.h"

#include "controls/PlainLook.h"
#include "platform/window/Keys.h"
#include "platform/window/Message.h"
#include "shell/WindowMgr.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"

#include <array>
#include <utility>

namespace {

/// What the list's frame and shadow add to the height of its rows.
constexpr int kListFrameUnits = 5;
constexpr COLORREF kFocusArrowBottom = WebColor(0xCAD8ED);
constexpr COLORREF kIdleArrowBottom = WebColor(0xFFD735);

void DrawPlainArrowBox(HDC hdc, const RECT& square, bool focused)
{
    const int u = GetUnit();
    GradientFillRect(hdc, square.Inflated(-4 * u, -4 * u),
                     focused ? PlainColor::kFocusFaceTop : PlainColor::kIdleFaceTop,
                     focused ? kFocusArrowBottom : kIdleArrowBottom, GradientDirection::Vertical);
    DrawOpenFrame(hdc, square.Inflated(-3 * u, -3 * u),
                  focused ? PlainColor::kFocusFrame : PlainColor::kFrame, u);

    const POINT centre = square.Centre();
    // A triangle pointing down. With a unit of 1 and the centre at (10, 10), the tip is at (10,
    // 11) and the upper edge runs from (7, 8) to (13, 8).
    const std::array<POINT, 3> arrow{{{centre.x, centre.y + u},
                                      {centre.x + 3 * u, centre.y - 2 * u},
                                      {centre.x - 3 * u, centre.y - 2 * u}}};
    Polygon(hdc, arrow, {kWhite, u}, kWhite);
}

void DrawArrowBox(HDC hdc, const RECT& box, bool focused)
{
    // As wide as the box is high, at its right end: a box from 0 to 100 that is 20 high has its
    // arrow square from 80 to 100.
    RECT square{box.right - box.Height(), box.top, box.right, box.bottom};
    if (focused) square = square.Inflated(-Scale(2), -Scale(2));

    ZQCSkin& skin = ZQCSkin::GetInstance();
    if (skin.DrawWidget(hdc, u"listbox_arrow", square, focused ? WidgetState::Hover : WidgetState::Normal))
        return;
    // The numbered image is tried only when the skin has not drawn the widget, and the plain arrow
    // only when that image fails as well.
    if (!skin.DrawImage(hdc, focused ? u"021" : u"020", square)) DrawPlainArrowBox(hdc, square, focused);
}

} // namespace

ZQCComboBox::ZQCComboBox() : ZQCObject(ObjectType::ComboBox, ControlKind::List), m_list(*this) {}

void ZQCComboBox::OnRemoved()
{
    m_list.OnRemoved();
    ZQCObject::OnRemoved();
}

void ZQCComboBox::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    m_fReCalc = true;
    // Only a box with both sizes fixed keeps its rectangle. With just the width fixed, that width
    // is kept and the height is still worked out below.
    if (IsHidden() || (m_nMaxWidth != kAutomatic && m_nFixedHeight != kAutomatic)) return;

    const int width = m_nMaxWidth == kAutomatic ? GetUsualInputWidth() : m_nMaxWidth;
    const int rowHeight = GetUsualInputHeight(m_nFontCode);
    // An odd height gives the arrow a middle pixel.
    const int height = GetUnit() == 1 && rowHeight % 2 == 1 ? rowHeight : rowHeight - 1;
    m_rcItem = RECT::At(m_rcItem.left, m_rcItem.top, width, height);
    // Rows keep the full height even where the box gave up a pixel: at a unit of 1, a row height
    // of 22 makes a box of 21 and rows of 22.
    m_list.m_nItemHeight = rowHeight;
}

RECT ZQCComboBox::GetBoxRect() const
{
    // Painting and OpenList both use this rectangle, so the open list lines up with the box as
    // drawn, not with the slightly wider control.
    return GetAbsRect().Inflated(-Scale(1), 0);
}

void ZQCComboBox::Paint(HDC hdc)
{
    const RECT box = GetBoxRect();
    const ZQCDrawnWidget widget = ZQCSkin::GetInstance().DrawWidget(
        hdc, u"combobox", box, m_fFocus ? WidgetState::Hover : WidgetState::Normal);
    if (!widget) DrawInputBox(hdc, box, m_fFocus);

    // With nothing selected the box stays blank, but its arrow is still drawn.
    if (const ZQCListItem* item = GetSelectedItem()) {
        const FontScope font(hdc, ZQCFontMgr::GetInstance().GetFont(m_nFontCode));
        const ScopedTextState colors(
            hdc, SkinOrPlainText(widget.state, m_fFocus ? kBlack : PlainColor::kIdleText));
        DrawText(hdc, item->m_strCaption, GetInputTextRect(box), DT_VCENTER);
    }
    DrawArrowBox(hdc, box, m_fFocus);
}

void ZQCComboBox::ToggleList()
{
    if (m_list.IsHidden())
        OpenList();
    else
        m_list.Hide();
    ZQCWindowMgr::Redraw();
}

void ZQCComboBox::OpenList()
{
    // The list covers the box, so the box's own height is room in either direction.
    const RECT box = GetBoxRect();
    const RECT view = GetViewRect().value_or(RECT{});
    const int frame = Scale(kListFrameUnits);
    const int rowsAbove = (box.bottom - view.top - frame) / m_list.m_nItemHeight;
    const int rowsBelow = (view.bottom - box.top - frame) / m_list.m_nItemHeight;
    // At least one row is shown even where none fits, and never more than m_nMaxRows. For a view
    // from 0 to 300, a box from 200 to 220, a frame of 5 and rows of 20, there is room for 10 rows
    // above and 4 below, so a maximum of 8 gives 8 rows.
    m_list.m_nRows = std::min(std::max({rowsAbove, rowsBelow, 1}), m_list.m_nMaxRows);

    const int height = m_list.GetListHeight() + frame;
    // Opens downwards from the top of the box only when more rows fit below. Otherwise, a tie
    // included, the list ends at the bottom of the box and grows upwards.
    m_list.Move(box.left, rowsBelow > rowsAbove ? box.top : box.bottom - height, box.Width(), height);
    m_list.Show();
}

void ZQCComboBox::Activate(bool byPen)
{
    ZQCObject::Activate(byPen);
    ZQCWindowMgr::Redraw();
}

void ZQCComboBox::Deactivate()
{
    m_list.Hide();
    ZQCObject::Deactivate();
    ZQCWindowMgr::Redraw();
}

LRESULT ZQCComboBox::WndProc(UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_KEYUP && wParam == VK_RETURN && m_fActive && m_fFocus) ToggleList();
    return 0;
}

bool ZQCComboBox::OnKeyDown(int key)
{
    if (!IsEnabled()) return true;
    if (!m_fFocus) return false;

    if (key == VK_UP || key == VK_DOWN) {
        // Up and Down go to the list while it is open. Once it is closed they deactivate the box
        // instead, and false is returned.
        if (!m_list.IsHidden()) return m_list.HandleKey(key);
        Deactivate();
    } else if (key == VK_LEFT || key == VK_RIGHT) {
        m_list.Hide();
    }
    return false;
}

bool ZQCComboBox::OnKeyUp(int key)
{
    if (!IsEnabled()) return true;
    if (!m_fFocus || key != VK_RETURN) return false;

    // One Return is enough to activate the box and open its list.
    if (!m_fActive) Activate(false);
    ToggleList();
    return true;
}

void ZQCComboBox::OnLButtonUp(int /*x*/, int /*y*/)
{
    // The flag is cleared even when the box is disabled, so a press counts for one release at
    // most. A release without a press does nothing.
    if (std::exchange(m_fPenDown, false) && IsEnabled()) ToggleList();
}
