/*
 * Draws the caption of the foreground window and, for a dialog that fills the screen, an OK
 * button. Neither is stored: each paint and each tap asks for the foreground window anew, so a
 * change shows only after Refresh has had the bar painted again.
 */
#include "platform/system/TaskBar.h"

#include "platform/gdi/Text.h"
#include "platform/kernel/Resources.h"
#include "platform/system/Look.h"
#include "platform/system/Screen.h"
#include "platform/system/SystemDialog.h"
#include "platform/window/WindowDC.h"

#include <utility>

namespace {

// In units.
constexpr int kCaptionIndent = 6;
constexpr int kButtonWidth = 32;

RECT BarRect()
{
    return {0, 0, GetScreenWidth(), GetSystemTaskBarHeight()};
}

/// A window without a text goes by its owner's.
std::u16string Caption()
{
    // Climbs until a window has a text; empty when none does.
    for (HWND window = GetForegroundWindow(); window; window = GetParent(window)) {
        if (std::u16string text = GetWindowText(window); !text.empty()) return text;
    }
    return {};
}

} // namespace

void TaskBar::Create()
{
    RegisterClass<TaskBar>(kClassName);
    CreateWindowEx(
        {.className = kClassName, .style = WS_VISIBLE | WS_EX_TOPMOST | WS_EX_NOACTIVATE, .rect = BarRect()});
}

void TaskBar::Refresh()
{
    InvalidateRect(FindWindow(kClassName));
}

LRESULT TaskBar::WndProc(UINT message, WPARAM, LPARAM lParam)
{
    const POINT pen = PenPoint(lParam);
    switch (message) {
    case WM_PAINT: Paint(); break;
    case WM_SETTINGCHANGE: MoveWindow(Handle(), BarRect()); break;
    case WM_LBUTTONDOWN: m_isButtonPressed = ButtonRect().Contains(pen.x, pen.y); break;
    case WM_LBUTTONUP: OnPenUp(pen); break;
    default: break;
    }
    return 0;
}

void TaskBar::OnPenUp(POINT point)
{
    // The press and the release must both lie on the button. The exchange forgets the press in
    // either case, so it cannot count for a later release.
    if (std::exchange(m_isButtonPressed, false) && ButtonRect().Contains(point.x, point.y))
        PostMessage(GetForegroundWindow(), WM_COMMAND, IDOK);
}

void TaskBar::Paint() const
{
    const WindowDC hdc(Handle());
    const RECT bar = GetClientRect(Handle());
    const RECT button = ButtonRect();
    DrawBarBackground(hdc, bar);

    // At screen unit 1, a bar 240 wide leaves the caption 6 to 234, or 6 to 202 beside a button.
    // Without one, the button's width is 0.
    RECT caption = bar.Inflated(-kCaptionIndent * GetScreenUnit(), 0);
    caption.right -= button.Width();
    DrawBarText(hdc, Caption(), caption, DT_LEFT);
    if (!button.IsEmpty()) DrawBarText(hdc, LoadString(StringId::Ok), button, DT_CENTER);
}

RECT TaskBar::ButtonRect() const
{
    if (!HasDoneButton(GetForegroundWindow())) return {};

    RECT button = GetClientRect(Handle());
    button.left = button.right - kButtonWidth * GetScreenUnit();
    return button;
}
