/*
 * Keeps the one caret in the desktop's compositor, together with the window it belongs to.
 */
#include "platform/window/Caret.h"

#include "platform/display/Display.h"
#include "platform/window/core/Desktop.h"

void SetCaret(HWND window, const RECT& rect)
{
    if (!IsWindow(window)) return;

    Desktop& desktop = Desktop::Get();
    desktop.compositor.SetCaret(Compositor::Caret{window, rect});

    // The display is told the place on the screen, while the compositor keeps window coordinates.
    const POINT origin = ClientToScreen(window, {});
    if (Display* display = desktop.GetDisplay()) display->SetTextInputRect(rect.Offset(origin.x, origin.y));
}

void DestroyCaret(HWND window)
{
    Compositor& compositor = Desktop::Get().compositor;
    // Another window may have taken the caret since; then it stays.
    if (compositor.GetCaret() && compositor.GetCaret()->window == window) compositor.SetCaret(std::nullopt);
}

std::optional<POINT> GetCaretPos()
{
    const std::optional<Compositor::Caret>& caret = Desktop::Get().compositor.GetCaret();
    if (!caret) return std::nullopt;
    return POINT{caret->rect.left, caret->rect.top};
}
