// MenuPanel: the background, the items and the scroll arrows.

#include "foundation/Format.h"
#include "foundation/Scale.h"
#include "shell/menu/MenuPanel.h"
#include "ui/Bevel.h"
#include "ui/Drawing.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"

#include <array>

namespace {

constexpr COLORREF kAccent = WebColor(0x0071FE);
constexpr COLORREF kIdleArrow = WebColor(0x999999);
constexpr COLORREF kPlainMarkTop = WebColor(0x717171);
constexpr COLORREF kPlainMarkBottom = WebColor(0x3B3B3B);
constexpr COLORREF kPlainMarkedArrow = WebColor(0xCCCCCC);
constexpr COLORREF kPlainMarkedSubArrow = WebColor(0x9C9A9C);

void PaintBackground(HDC hdc, const RECT& frame)
{
    ZQCSkin& skin = ZQCSkin::GetInstance();
    if (skin.DrawWidget(hdc, u"menu", frame) || skin.DrawImage(hdc, u"009", frame)) return;
    FillRect(hdc, frame, kPlainMenuColor);
    DrawBevel(hdc, frame);
}

void PaintSeparator(HDC hdc, const RECT& rect)
{
    const int u = GetUnit();
    FillLine(hdc, rect.left, rect.top, rect.right, rect.top, kAccent, u);
    FillLine(hdc, rect.left, rect.top + u, rect.right, rect.top + u, kWhite, u);
}

ZQCDrawnWidget PaintItemBackground(HDC hdc, const RECT& rect, WidgetState state)
{
    ZQCSkin& skin = ZQCSkin::GetInstance();
    ZQCDrawnWidget widget = skin.DrawWidget(hdc, u"menu_item", rect, state);
    if (!widget && state == WidgetState::Hover && !skin.DrawImage(hdc, u"tab04", rect))
        DrawPlate(hdc, rect.Inflated(-GetUnit(), -GetUnit()), kPlainMarkTop, kPlainMarkBottom);
    return widget;
}

COLORREF PlainTextColor(WidgetState state)
{
    if (state == WidgetState::Disable) return kGrayTextColor;
    return state == WidgetState::Hover ? kWhite : kBlack;
}

void PaintItemText(HDC hdc, RECT rect, const ZQCMenuItem& item, int number)
{
    const auto write = [&](std::u16string_view text) {
        DrawText(hdc, text, rect, DT_VCENTER);
        rect.left += GetTextExtentPoint(hdc, text).cx;
    };
    write(Format(number < 10 ? u"%d. " : u"%d.", number));
    write(item.text);
    if (HasState(item.state, MenuState::Checked)) write(u"√");
}

void PaintSubmenuArrow(HDC hdc, const RECT& item, WidgetState state, COLORREF plain)
{
    const RECT cell = RECT::At(item.right - Scale(7), item.Centre().y - Scale(4), Scale(4),
                               Scale(state == WidgetState::Hover ? 8 : 9));
    ZQCSkin& skin = ZQCSkin::GetInstance();
    if (skin.DrawWidget(hdc, u"menu_arrow_left", cell, state) || skin.DrawImage(hdc, u"008", cell)) return;
    DrawArrow(hdc, cell, Scale(10), plain, ArrowDirection::Right);
}

/// `tip` and `base` are in units below the cell's top.
void PaintScrollArrow(HDC hdc, const RECT& cell, int tip, int base, bool canScroll)
{
    const int x = cell.Centre().x;
    const std::array<POINT, 3> corners{{{x, cell.top + Scale(tip)},
                                        {x - Scale(8), cell.top + Scale(base)},
                                        {x + Scale(8), cell.top + Scale(base)}}};
    const COLORREF color = canScroll ? kAccent : kIdleArrow;
    Polygon(hdc, corners, {color}, color);
}

} // namespace

void MenuPanel::Paint(HDC hdc, const RECT& frame) const
{
    PaintBackground(hdc, frame);
    if (m_scrolls) PaintScrollArrows(hdc);

    const FontScope font(hdc, GetMenuFont());
    int number = 0;
    for (int index = 0, end = GetVisibleEnd(); index < end; ++index) {
        const bool separator = GetItem(index).IsSeparator();
        if (!separator) ++number;
        if (index < m_firstVisible) continue;
        if (separator)
            PaintSeparator(hdc, GetItemRect(index));
        else
            PaintItem(hdc, index, number);
    }
}

void MenuPanel::PaintScrollArrows(HDC hdc) const
{
    PaintScrollArrow(hdc, GetUpArrowCell(), 1, 9, CanScrollUp());
    PaintScrollArrow(hdc, GetDownArrowCell(), 11, 3, CanScrollDown());
}

void MenuPanel::PaintItem(HDC hdc, int index, int number) const
{
    const ZQCMenuItem& item = GetItem(index);
    const RECT rect = GetItemRect(index);
    const bool marked = index == m_marked;
    WidgetState state = marked ? WidgetState::Hover : WidgetState::Normal;
    if (!item.IsSelectable()) state = WidgetState::Disable;

    const int u = GetUnit();
    const int right = m_size.cx - (m_level == 0 ? 2 * u : u) - (marked ? u : 0);
    const ZQCDrawnWidget widget =
        PaintItemBackground(hdc, {2 * u, rect.top + u, right, rect.bottom - u}, state);

    const ScopedTextState colors(hdc, widget.state, PlainTextColor(state));
    PaintItemText(hdc, rect, item, number);
    if (!item.OpensSubmenu()) return;
    const COLORREF markedArrow = m_level == 0 ? kPlainMarkedArrow : kPlainMarkedSubArrow;
    PaintSubmenuArrow(hdc, rect, state, marked ? markedArrow : kBlack);
}
