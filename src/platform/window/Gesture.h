#pragma once

#include "platform/kernel/Thread.h"

/// How long the pen must rest to make a tap-and-hold.
inline constexpr Milliseconds kHoldTime{500};

/// For a handler of WM_LBUTTONDOWN: waits to see whether the pen is held where it went down. False as
/// soon as it moves away or is lifted, also when it has gone down again since, which stays queued, and at
/// once when no pen is down. Other messages are handled meanwhile, so the caller may be gone when it returns.
bool SHRecognizeGesture();
