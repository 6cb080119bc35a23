#pragma once

#include "shell/menu/ButtonRow.h"
#include "ui/Object.h"

class ButtonTooltip;

/// The row of icon buttons that a page adds to its soft-key bar on a touch screen. A tap posts the
/// button's command to the page; while the pen is down, a tooltip names the button.
class ZQCButtonBar final : public ZQCObject {
public:
    explicit ZQCButtonBar(std::vector<MenuButton> buttons = {});
    ~ZQCButtonBar() override;

    void AddButton(MenuButton button) { m_buttons.Add(std::move(button)); }
    void SetButtonImages(CommandId command, const std::shared_ptr<ZQCImage>& image,
                         const std::shared_ptr<ZQCImage>& disabledImage = {});
    bool SetButtonState(CommandId command, MenuState state) { return m_buttons.SetState(command, state); }

    void OnRemoved() override;
    void Paint(HDC hdc) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void CancelPen() override;

private:
    std::optional<int> FindButtonAt(int x, int y) const;

    ButtonRow m_buttons;
    std::optional<int> m_pressed;
    std::unique_ptr<ButtonTooltip> m_tooltip;
};
