#pragma once

// The input panel of a touch screen. The host's keyboard does its work, so it has a state but takes no
// room on the screen, and it has no button to hide.

#include "platform/Types.h"

struct SIPINFO {
    bool shown = false;
    RECT rect; ///< What the panel covers of the screen.
};

SIPINFO SipGetInfo();

/// A change is posted to every top-level window as WM_SETTINGCHANGE with SPI_SETSIPINFO. A keypad
/// phone has no panel, and nothing happens.
void SipShowIM(bool show);
