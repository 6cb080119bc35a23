#pragma once

// How a display hands in what the user does.

#include "platform/Types.h"
#include "platform/kernel/Thread.h"

// The UI thread. `time` is the tick count at which it happened; points are on the screen.

/// For a key that is down already, this is the key repeating.
void QueueKeyDown(int key, bool shift = false, uint32_t time = GetTickCount());

/// Nothing for a key that is not down.
void QueueKeyUp(int key, uint32_t time = GetTickCount());

void QueueText(std::u16string_view text);

void QueuePenDown(POINT point, uint32_t time = GetTickCount());

/// These two do nothing unless the pen is down.
void QueuePenMove(POINT point, uint32_t time = GetTickCount());
void QueuePenUp(POINT point, uint32_t time = GetTickCount());

// Any thread, also before there is a display.

/// WM_CLOSE's wParam when the system ends the program, as a signal does: no one may be asked anything.
inline constexpr WPARAM kCloseBySystem = 1;

/// Has the main window closed, once what is queued has been handled, as its close button does.
void QueueClose();
/// The same, for the system: the WM_CLOSE carries kCloseBySystem.
void QueueShutdown();

/// Has the display brought in front of the host's other windows.
void QueueRaise();
