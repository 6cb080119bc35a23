#pragma once

#include "platform/gdi/Font.h"
#include "shell/menu/MenuItem.h"

#include <optional>

class ZQCMenuBar;

/// The background of a menu when the skin has none.
inline constexpr COLORREF kPlainMenuColor = WebColor(0xCCCCCC);

/// The font of all text in menus: smaller on a keypad phone.
HFONT GetMenuFont();

/// The list of one open level of a menu: where its items lie, which of them is marked and how far it is
/// scrolled. Coordinates count from the panel's top left corner.
class MenuPanel {
public:
    /// `menu` must outlive the panel. A submenu starts with its first item marked.
    MenuPanel(const ZQCMenuBar& menu, int level);

    SIZE GetSize() const { return m_size; }
    /// Makes the panel `height` high, showing some of the items between two scroll arrows.
    void ScrollWithin(int height);

    /// Only for an item in view.
    RECT GetItemRect(int index) const;
    /// Separators are never found, disabled items are.
    std::optional<int> FindItemAt(POINT point) const;
    std::optional<int> FindNumbered(int number) const;

    std::optional<int> GetMarked() const { return m_marked; }
    const ZQCMenuItem* GetMarkedItem() const { return m_marked ? &GetItem(*m_marked) : nullptr; }
    /// Scrolls the item into view.
    void Mark(std::optional<int> index);
    /// Marks the next selectable item below (`step` 1) or above (-1). Past the end a submenu wraps at once,
    /// while the top level first has no mark for one step.
    void MoveMark(int step);

    /// Scrolls by an item when the point is on one of the arrows, and says whether it is.
    bool TapScrollArrow(POINT point);

    /// `frame` is where the background goes.
    void Paint(HDC hdc, const RECT& frame) const;

private:
    const ZQCMenuItem& GetItem(int index) const;
    int GetItemHeight(int index) const;
    int MeasureWidth() const;
    std::optional<int> FindSelectable(std::optional<int> from, int step) const;

    int GetVisibleEnd() const;
    bool CanScrollUp() const { return m_firstVisible > 0; }
    bool CanScrollDown() const { return GetVisibleEnd() < m_count; }
    void ScrollUp();
    void ScrollDown();
    RECT GetUpArrowCell() const;
    RECT GetDownArrowCell() const;

    void PaintScrollArrows(HDC hdc) const;
    void PaintItem(HDC hdc, int index, int number) const;

    const ZQCMenuBar& m_menu;
    const int m_level;
    const int m_count; ///< Items that are added while the menu is open wait for the next showing.
    const int m_lineHeight;
    SIZE m_size;
    std::optional<int> m_marked;
    bool m_scrolls = false;
    int m_firstVisible = 0;
};
