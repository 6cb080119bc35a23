#include "platform/window/Input.h"

#include "platform/display/Display.h"
#include "platform/system/Screen.h"
#include "platform/window/core/Desktop.h"

#include <cstdlib>
#include <utility>

namespace {

/// How far, in units, a pen that rests may tremble.
constexpr int kPenSlack = 4;

void Queue(UINT message, WPARAM wParam, LPARAM lParam, uint32_t time, bool shift = false)
{
    Desktop::Get().Post({.message = {nullptr, message, wParam, lParam}, .shift = shift, .time = time});
}

/// A mouse can be dragged out of the host's window, but a pen cannot leave the screen.
LPARAM OnScreen(POINT point)
{
    const RECT screen = GetScreenRect();
    return MAKELPARAM(std::clamp(point.x, 0, screen.right - 1), std::clamp(point.y, 0, screen.bottom - 1));
}

bool HasStrayed(POINT from, POINT to)
{
    return std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) > kPenSlack * GetScreenUnit();
}

/// A loop that watches the resting pen leaves the input queued, and would otherwise wait on after a poll that
/// found the pen gone.
void StopResting(Desktop::Hands& hands)
{
    if (!std::exchange(hands.penRestsAt, std::nullopt)) return;
    if (Display* display = Desktop::Get().GetDisplay()) display->Wake();
}

} // namespace

bool IsShiftDown()
{
    return Desktop::Get().IsShiftDown();
}

void QueueKeyDown(int key, bool shift, uint32_t time)
{
    const bool isFirst = Desktop::Get().hands.keysDown.insert(key).second;
    Queue(WM_KEYDOWN, key, isFirst ? 0 : kKeyRepeats, time, shift);
}

void QueueKeyUp(int key, uint32_t time)
{
    if (Desktop::Get().hands.keysDown.erase(key)) Queue(WM_KEYUP, key, 0, time);
}

void QueueText(std::u16string_view text)
{
    for (const char16_t unit : text)
        Queue(WM_CHAR, unit, 0, GetTickCount());
}

void QueuePenDown(POINT point, uint32_t time)
{
    Desktop::Hands& hands = Desktop::Get().hands;
    hands.isPenDown = true;
    hands.penRestsAt = point;
    ++hands.presses;
    Queue(WM_LBUTTONDOWN, MK_LBUTTON, OnScreen(point), time);
}

void QueuePenMove(POINT point, uint32_t time)
{
    Desktop::Hands& hands = Desktop::Get().hands;
    if (!hands.isPenDown) return;

    if (hands.penRestsAt && HasStrayed(*hands.penRestsAt, point)) StopResting(hands);
    Queue(WM_MOUSEMOVE, MK_LBUTTON, OnScreen(point), time);
}

void QueuePenUp(POINT point, uint32_t time)
{
    Desktop::Hands& hands = Desktop::Get().hands;
    if (!hands.isPenDown) return;

    hands.isPenDown = false;
    StopResting(hands);
    Queue(WM_LBUTTONUP, 0, OnScreen(point), time);
}

void QueueClose()
{
    Queue(WM_CLOSE, 0, 0, GetTickCount());
}

void QueueShutdown()
{
    Queue(WM_CLOSE, kCloseBySystem, 0, GetTickCount());
}

void QueueRaise()
{
    Queue(WM_ACTIVATE, 0, 0, GetTickCount());
}
