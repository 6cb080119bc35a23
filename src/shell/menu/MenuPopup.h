#pragma once

#include "shell/menu/ButtonTooltip.h"
#include "shell/menu/MenuPanel.h"

class ZQCTButton;

/// One showing of a menu: a window for each open level, and the loop that runs them.
///
/// The first window holds the focus and the pen throughout and hands the input to the deepest level. For a
/// menu that stands on the soft-key bar it also covers that bar, where it shows the row of buttons.
class MenuPopup {
public:
    /// With the key that opens it the menu stands on the bar; without one it opens at `corner`.
    MenuPopup(const ZQCMenuBar& menu, POINT corner, const ZQCTButton* openingKey);

    /// Returns the choice once the menu has closed.
    std::optional<CommandId> Run();

    /// The menu is being destroyed: closes, and never touches it again.
    void Abandon();
    bool IsAbandoned() const { return m_menu == nullptr; }

private:
    struct Level {
        Level(MenuPopup& popup, int level);

        POINT ToPanel(POINT onScreen) const { return {onScreen.x - rect.left, onScreen.y - rect.top}; }

        MenuPanel panel;
        PopupWindow window;
        RECT rect;               ///< The panel on the screen.
        bool opensRight = false; ///< The side on which its submenus open.
    };

    // MenuPopup.cpp: levels and their windows
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OpenTopLevel(POINT corner);
    void OpenSubmenu();
    void CloseSubmenus(int parentDepth);
    void Close();
    void Choose(CommandId command);
    void Refresh();
    void RefreshTooltip();
    bool IsOpen() const { return !m_levels.empty(); }
    bool IsOnBar() const { return m_openingKey != nullptr; }
    int GetDepth() const { return Count(m_levels) - 1; }
    MenuPanel& GetPanel() const { return m_levels.back()->panel; }
    bool ListHasFocus() const { return GetPanel().GetMarked().has_value(); }
    static RECT GetBarRect();

    // MenuPopupInput.cpp. Points are on the screen.
    void OnKeyDown(int key);
    void OnLeftKey();
    void OnRightKey();
    void OnBackKey();
    void OnNumberKey(int number);
    void StepButtonFocus(int step);
    void ActivateCurrent();
    void OnPenDown(POINT point);
    void OnPenUp(POINT point);
    void ChooseAtPoint(POINT point);
    bool Covers(int depth, POINT point) const;
    void ReturnToAncestor(POINT point);
    bool ZQDownEvent(POINT point);

    // MenuPopupPaint.cpp
    bool CoversBar(const Level& level) const { return IsOnBar() && &level == m_levels.front().get(); }
    void Place(Level& level) const;
    std::vector<RECT> GetCutsOnBar(const Level& level) const;
    void ZQPaint(HWND window) const;
    void PaintBar(HDC hdc, const RECT& bar) const;
    void PaintKeyAsTab(HDC hdc) const;
    void PaintIconKey(HDC hdc) const;

    const ZQCMenuBar* m_menu;
    const ZQCTButton* const m_openingKey;
    std::vector<std::unique_ptr<Level>> m_levels; ///< From the top level down; empty once closed.
    std::optional<int> m_button;                  ///< The current one; no item is marked meanwhile.
    std::optional<ButtonTooltip> m_tooltip;
    bool m_listHidden = false; ///< The keys have moved to the buttons, and only the bar shows.
    bool m_penDown = false;    ///< The pen went down on the level in use, so its release counts.
    std::optional<CommandId> m_choice;
};
