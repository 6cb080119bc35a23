#include "shell/menu/MenuPanel.h"

#include "foundation/GlobalStrings.h"
#include "foundation/Scale.h"
#include "platform/system/Screen.h"
#include "shell/menu/MenuBar.h"
#include "ui/FontMgr.h"

namespace {

// In units.
constexpr int kLeftMargin = 8;
constexpr int kRightMargin = 5;
constexpr int kTopMargin = 3;
constexpr int kBottomMargin = 6;
constexpr int kItemPadding = 6;
constexpr int kSeparatorHeight = 2;
constexpr int kSignWidth = 16; ///< After the text, for a check mark or an arrow.
constexpr int kArrowHeight = 12;
constexpr int kDownArrowMargin = 4;
constexpr int kScrollSlack = 2; ///< For each item, when counting how many fit between the arrows.

} // namespace

HFONT GetMenuFont()
{
    return ZQCFontMgr::GetInstance().GetFont(IsSmartPhone() ? kFontSmall : kFontInterface);
}

MenuPanel::MenuPanel(const ZQCMenuBar& menu, int level)
    : m_menu(menu),
      m_level(level),
      m_count(Count(menu.GetItems(level))),
      m_lineHeight(GetMenuFont()->GetMetrics().LineHeight())
{
    m_size = {MeasureWidth(), Scale(kTopMargin + kBottomMargin)};
    for (int index = 0; index < m_count; ++index)
        m_size.cy += GetItemHeight(index);
    if (level != 0) m_marked = FindNumbered(1);
}

// Layout

const ZQCMenuItem& MenuPanel::GetItem(int index) const
{
    return m_menu.GetItems(m_level)[index];
}

int MenuPanel::GetItemHeight(int index) const
{
    return GetItem(index).IsSeparator() ? Scale(kSeparatorHeight) : m_lineHeight + Scale(kItemPadding);
}

int MenuPanel::MeasureWidth() const
{
    const HFONT font = GetMenuFont();
    int widest = 0;
    for (const ZQCMenuItem& item : m_menu.GetItems(m_level)) {
        if (!item.IsSeparator()) widest = std::max(widest, font->GetWidth(item.text));
    }
    const int width = font->GetWidth(u"0.") + widest + Scale(kLeftMargin + kSignWidth + kRightMargin);
    return std::min(width, GetScreenWidth());
}

RECT MenuPanel::GetItemRect(int index) const
{
    int top = Scale(m_scrolls ? kTopMargin + kArrowHeight : kTopMargin);
    for (int above = m_firstVisible; above < index; ++above)
        top += GetItemHeight(above);

    int right = m_size.cx - Scale(kRightMargin);
    if (GetItem(index).OpensSubmenu()) right = std::min(right, GetScreenWidth() - Scale(10));
    return {Scale(kLeftMargin), top, right, top + GetItemHeight(index)};
}

std::optional<int> MenuPanel::FindItemAt(POINT point) const
{
    for (int index = m_firstVisible, end = GetVisibleEnd(); index < end; ++index) {
        if (!GetItem(index).IsSeparator() && GetItemRect(index).Contains(point.x, point.y)) return index;
    }
    return std::nullopt;
}

std::optional<int> MenuPanel::FindNumbered(int number) const
{
    for (int index = 0; index < m_count; ++index) {
        if (!GetItem(index).IsSeparator() && --number == 0) return index;
    }
    return std::nullopt;
}

// The mark

std::optional<int> MenuPanel::FindSelectable(std::optional<int> from, int step) const
{
    for (int index = from.value_or(step > 0 ? -1 : m_count) + step; index >= 0 && index < m_count;
         index += step) {
        if (GetItem(index).IsSelectable()) return index;
    }
    return std::nullopt;
}

void MenuPanel::Mark(std::optional<int> index)
{
    m_marked = index;
    if (!index) return;
    while (*index >= GetVisibleEnd())
        ScrollDown();
    while (*index < m_firstVisible)
        ScrollUp();
}

void MenuPanel::MoveMark(int step)
{
    if (const auto next = FindSelectable(m_marked, step)) {
        Mark(next);
        return;
    }

    Mark(FindSelectable(std::nullopt, step));
    if (m_level == 0) m_marked.reset();
}

// Scrolling

void MenuPanel::ScrollWithin(int height)
{
    m_scrolls = true;
    m_size.cy = height;
}

int MenuPanel::GetVisibleEnd() const
{
    if (!m_scrolls) return m_count;

    int room = GetDownArrowCell().top - GetUpArrowCell().bottom;
    for (int index = m_firstVisible; index < m_count; ++index) {
        room -= GetItemHeight(index) + Scale(kScrollSlack);
        if (room < 0 && index > m_firstVisible) return index;
    }
    return m_count;
}

void MenuPanel::ScrollUp()
{
    if (!CanScrollUp()) return;
    --m_firstVisible;
    if (GetItem(m_firstVisible).IsSeparator() && CanScrollUp()) --m_firstVisible;
}

void MenuPanel::ScrollDown()
{
    if (!CanScrollDown()) return;
    ++m_firstVisible;
    if (GetItem(m_firstVisible).IsSeparator() && m_firstVisible + 1 < m_count) ++m_firstVisible;
    if (m_marked && *m_marked < m_firstVisible) m_marked = m_firstVisible;
}

RECT MenuPanel::GetUpArrowCell() const
{
    return {Scale(kLeftMargin), Scale(kTopMargin), m_size.cx - Scale(kRightMargin),
            Scale(kTopMargin + kArrowHeight)};
}

RECT MenuPanel::GetDownArrowCell() const
{
    const RECT up = GetUpArrowCell();
    return up.Offset(0, m_size.cy - Scale(kDownArrowMargin) - up.bottom);
}

bool MenuPanel::TapScrollArrow(POINT point)
{
    if (!m_scrolls) return false;
    if (GetUpArrowCell().Contains(point.x, point.y))
        ScrollUp();
    else if (GetDownArrowCell().Contains(point.x, point.y))
        ScrollDown();
    else
        return false;
    return true;
}
