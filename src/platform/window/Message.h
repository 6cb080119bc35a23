#pragma once

// The message queue. Windows belong to the UI thread, the one that opened the display.

#include "platform/Types.h"
#include "platform/kernel/Thread.h"

#include <cstdint>
#include <functional>

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;   ///< A window's first message. Answering -1 refuses the window.
inline constexpr UINT WM_DESTROY = 0x0002;  ///< Its last one; its children still exist.
inline constexpr UINT WM_SIZE = 0x0005;     ///< lParam: the new width and height.
inline constexpr UINT WM_ACTIVATE = 0x0006; ///< wParam: WA_ACTIVE or WA_INACTIVE.
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_SETTEXT = 0x000C; ///< SetWindowText has changed the window's text.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_SETTINGCHANGE = 0x001A;    ///< wParam: SETTINGCHANGE_RESET or SPI_SETSIPINFO.
inline constexpr UINT WM_CANCELMODE = 0x001F;       ///< To a menu: close.
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047; ///< Moved or resized; GetWindowRect has the new place.
inline constexpr UINT WM_KEYDOWN = 0x0100;          ///< wParam: the key. Repeats while the key is held.
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102; ///< wParam: a UTF-16 unit. Ctrl+A to Ctrl+Z are 1 to 26.
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111; ///< The low word of wParam: the command.
inline constexpr UINT WM_TIMER = 0x0113;   ///< wParam: the timer's id.
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_MOUSEMOVE = 0x0200; ///< Only while the pen is down. Pen messages: see PenPoint.
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215; ///< To the window that has lost the pen's capture.
inline constexpr UINT WM_HOTKEY = 0x0312;         ///< lParam: 0 or MOD_KEYUP low, the key high.
inline constexpr UINT WM_HIBERNATE = 0x03FF;
inline constexpr UINT WM_USER = 0x0400; ///< The numbers from here on are the program's own.

inline constexpr int WA_INACTIVE = 0;
inline constexpr int WA_ACTIVE = 1;

inline constexpr WPARAM SPI_SETSIPINFO = 0x00E0;      ///< The input panel came up or went down.
inline constexpr WPARAM SETTINGCHANGE_RESET = 0x3002; ///< The screen changed.

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

/// Where a pen message happened, in the window's coordinates: outside it when the pen is captured.
constexpr POINT PenPoint(LPARAM lParam)
{
    return {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
}

struct MSG {
    HWND hwnd = nullptr;
    UINT message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    Payload payload;
};

// Any thread

/// Calls the window's procedure on the UI thread and returns its answer. Another thread waits for it,
/// and gets 0 when the window is gone or the thread is asked to stop. The handler may then still be
/// running, so whatever it reads must be held by `payload`.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, Payload payload = {});

/// False when the window is gone.
bool PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, Payload payload = {});

/// A post whose turn comes only once nothing else is waiting: no other post, send or input, no paint and no
/// due tick. For work that is done in many turns, which must not hold up the screen. False when the window
/// is gone.
bool PostBackgroundMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                           Payload payload = {});

/// Posts to every top-level window.
void BroadcastMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

/// Starts the window's timer `id`, or starts it anew. Ticks do not pile up. False when the window is gone.
bool SetTimer(HWND window, uintptr_t id, Milliseconds period);

/// No tick is delivered afterwards.
void KillTimer(HWND window, uintptr_t id);

bool IsUiThread();

// The UI thread

/// Waits for the next message: what was posted and the user's input in the order of arrival, then
/// paints and timers, then background posts. Other threads' sends are handled meanwhile. A key that types
/// something is followed by its WM_CHAR, so there is nothing to translate. It gives WM_NULL, for no window,
/// whenever it has done some work of its own, so that a loop can look at its condition again.
///
/// False once the program is quitting, and from then on: every nested loop ends, and none has to pass it on.
bool GetMessage(MSG& message);

/// GetMessage for a loop that watches the user's hands without taking their input: the input stays queued in
/// its place, and WM_NULL comes after `timeout` at the latest.
bool GetMessageLeavingInput(MSG& message, Milliseconds timeout);

LRESULT DispatchMessage(const MSG& message);

/// A nested message loop. False when it ended because the program is quitting.
bool RunModalLoop(const std::function<bool()>& isOver);

void PostQuitMessage();

/// Drops the first `limit` key messages and the first `limit` pen messages that are waiting, posted
/// ones too.
void DiscardInputMessages(size_t limit = SIZE_MAX);

/// The tick count at which the message being handled was posted, or its input made.
uint32_t GetMessageTime();
