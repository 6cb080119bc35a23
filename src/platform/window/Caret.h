#pragma once

// The one text caret. It is drawn over its window by the system, and stands still so that an idle
// program never wakes. It also tells the host's input method where to put its candidates.

#include "platform/Types.h"

#include <optional>

/// Makes or moves the caret; `rect` is in the window's coordinates. An empty one is there but not seen.
void SetCaret(HWND window, const RECT& rect);

/// Removes the caret if this window has it. Destroying the window does so too.
void DestroyCaret(HWND window);

/// In its window's coordinates. None unless text is being edited.
std::optional<POINT> GetCaretPos();
