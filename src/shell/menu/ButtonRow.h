#pragma once

#include "shell/menu/MenuItem.h"

#include <optional>

class ZQCImage;

struct MenuButton {
    bool IsEnabled() const { return !HasState(state, MenuState::Disabled); }

    std::u16string label; ///< Shown in the tooltip.
    CommandId command;
    MenuState state = MenuState::Enabled;
    std::shared_ptr<ZQCImage> image;
    std::shared_ptr<ZQCImage> disabledImage; ///< Without one, `image` serves.
    std::u16string widget;                   ///< The skin's picture of the button pressed.
};

/// Home, back, forward, new window and close window, with back and forward disabled.
std::vector<MenuButton> MakeBrowserButtons();

/// Icon buttons side by side in the place of the soft-key bar. An open menu shows such a row, and so does
/// the button bar. Each operation is given the soft-key bar's rectangle.
class ButtonRow {
public:
    void Add(MenuButton button) { m_buttons.push_back(std::move(button)); }
    /// Changes every button with that command.
    void SetImages(CommandId command, const std::shared_ptr<ZQCImage>& image,
                   const std::shared_ptr<ZQCImage>& disabledImage);
    /// Changes the first button with that command, if there is one.
    bool SetState(CommandId command, MenuState state);

    const MenuButton& operator[](int index) const { return m_buttons[index]; }

    std::optional<int> FindEnabledAt(const RECT& bar, POINT point) const;
    /// The next enabled button to the right (`step` 1) or left (-1) of one, or from the row's end.
    std::optional<int> FindNextEnabled(std::optional<int> from, int step) const;

    void Paint(HDC hdc, const RECT& bar, std::optional<int> pressed) const;

private:
    RECT GetButtonRect(const RECT& bar, int index) const;

    std::vector<MenuButton> m_buttons;
};
