#pragma once

// The screen and the task bar along its top.

#include "platform/Types.h"

/// The screen as it is turned now. Any thread, with or without a display.
RECT GetScreenRect();
int GetScreenWidth();

/// 2 on a high-resolution screen, else 1: what the system's own sizes are multiplied by.
int GetScreenUnit();

/// The task bar's height, shown or not. Any thread, with or without a display.
int GetSystemTaskBarHeight();

/// Hides the task bar or shows it again. Windows stay where they are.
void SHFullScreen(bool hideTaskBar);

/// Whether the screen is turned on its side. Any thread.
bool IsScreenRotated();

/// Turns the screen on its side or back. Every top-level window is then posted WM_SETTINGCHANGE with
/// SETTINGCHANGE_RESET.
void RotateScreen();

/// Shows that the program is busy, for as long as it exists.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
