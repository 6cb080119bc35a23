/*
 * Lays out, paints and hit-tests a row of icon buttons in the strip of the soft-key bar. Painting
 * and hit-testing both take their rectangles from GetButtonRect, so a tap finds the button drawn
 * there as long as both are given the same bar. The row does not remember which button is pressed:
 * the caller keeps that index and passes it to Paint.
 */
#include "shell/menu/ButtonRow.h"

#include "foundation/GlobalStrings.h"
#include "foundation/Scale.h"
#include "platform/system/Screen.h"
#include "ui/BuiltinImages.h"
#include "ui/ViewCommand.h"
#include "ui/image/Image.h"
#include "ui/skin/Skin.h"
#include "ui/softkeys/ToolsBar.h"

namespace {

/// A touch screen's bar is divided into these, and the menu key has the first.
constexpr int kTouchCells = 6;

void PaintButton(HDC hdc, const MenuButton& button, const RECT& rect, const RECT& bar, bool pressed)
{
    const ZQCImage* image =
        (!button.IsEnabled() && button.disabledImage ? button.disabledImage : button.image).get();
    const SIZE size = image ? image->GetBitmap().Size() : SIZE{};
    // An icon lower than the bar is centred in it and moved down by one unit: with a unit of 1, 24
    // pixels in a bar of 40 start at 1 + 8 = 9. Any other starts at the button's top.
    const int y = size.cy < bar.Height() ? bar.top + GetUnit() + (bar.Height() - size.cy) / 2 : rect.top;
    const RECT icon = RECT::At(rect.left + (rect.Width() - size.cx) / 2, y, size.cx, size.cy);

    // The first skin picture that can be drawn replaces the icon; with neither, the plain icon is
    // drawn below.
    if (pressed && button.IsEnabled()) {
        ZQCSkin& skin = ZQCSkin::GetInstance();
        if (skin.DrawWidget(hdc, button.widget, icon, WidgetState::Push)) return;
        if (skin.DrawImage(hdc, u"button004", rect.Inflated(Scale(1), -Scale(3)))) return;
    }
    if (image) image->DrawTransparent(hdc, icon.left, icon.top);
}

} // namespace

std::vector<MenuButton> MakeBrowserButtons()
{
    using enum MenuState;
    return {
        {u"首页", ViewCommand::Home, Enabled, g_pIconHome, nullptr, u"icon_menu_home"},
        {u"后退", ViewCommand::Back, Disabled, g_pIconBack, g_pIconBackDisabled, u"icon_menu_back"},
        {u"前进", ViewCommand::Forward, Disabled, g_pIconForward, g_pIconForwardDisabled,
         u"icon_menu_forward"},
        {u"新建窗口", ViewCommand::NewWindow, Enabled, g_pIconNewWindow, nullptr, u"icon_menu_new"},
        {u"关闭当前窗口", ViewCommand::CloseWindow, Enabled, g_pIconCloseWindow, nullptr, u"icon_menu_close"},
    };
}

void ButtonRow::SetImages(CommandId command, const std::shared_ptr<ZQCImage>& image,
                          const std::shared_ptr<ZQCImage>& disabledImage)
{
    for (MenuButton& button : m_buttons) {
        if (button.command != command) continue;
        button.image = image;
        button.disabledImage = disabledImage;
    }
}

bool ButtonRow::SetState(CommandId command, MenuState state)
{
    const auto button = std::ranges::find(m_buttons, command, &MenuButton::command);
    if (button == m_buttons.end()) return false;
    button->state = state;
    return true;
}

RECT ButtonRow::GetButtonRect(const RECT& bar, int index) const
{
    const int screen = GetScreenWidth();
    const int start = IsSmartPhone() ? ZQCToolsBar::GetKeyWidth() : screen / kTouchCells;
    // On a smart phone a key's width stays free at either end and the buttons share the rest: a
    // screen of 240 with keys of 60 gives five buttons (240 - 120) / 5 = 24 each. On a touch
    // screen of 240 a cell is 40, so five buttons fill what the menu key leaves.
    const int cell = IsSmartPhone() ? (screen - 2 * start) / Count(m_buttons) : start;
    const int left = start + index * cell;
    const int u = GetUnit();
    return {left + u, bar.top + 2 * u, left + cell - u, bar.bottom - u};
}

std::optional<int> ButtonRow::FindEnabledAt(const RECT& bar, POINT point) const
{
    for (int index = 0; index < Count(m_buttons); ++index) {
        if (m_buttons[index].IsEnabled() && GetButtonRect(bar, index).Contains(point.x, point.y))
            return index;
    }
    return std::nullopt;
}

std::optional<int> ButtonRow::FindNextEnabled(std::optional<int> from, int step) const
{
    // Starting just outside the row makes the first step land on its end: -1 + 1 = 0, or 5 - 1 = 4
    // with five buttons. The search does not wrap.
    const int start = from.value_or(step > 0 ? -1 : Count(m_buttons));
    for (int index = start + step; index >= 0 && index < Count(m_buttons); index += step) {
        if (m_buttons[index].IsEnabled()) return index;
    }
    return std::nullopt;
}

void ButtonRow::Paint(HDC hdc, const RECT& bar, std::optional<int> pressed) const
{
    for (int index = 0; index < Count(m_buttons); ++index)
        PaintButton(hdc, m_buttons[index], GetButtonRect(bar, index), bar, index == pressed);
}
