#pragma once

// The system's bar of two keys along the bottom of the screen.
//
// The soft keys reach the newest bar of the foreground window as WM_HOTKEY, on press and on release.
// The bar then acts as if its key had been tapped, unless it has been moved to an empty rectangle.

#include "platform/Types.h"

/// Where a bar lies on the screen.
RECT GetMenuBarRect();

/// A topmost window that is destroyed with `owner` and posts it its commands as WM_COMMAND. Null when
/// ResourceTables.h has no such bar.
HWND SHCreateMenuBar(HWND owner, int resourceId);

/// From now on the Back key reaches the bar's owner as WM_HOTKEY, on press and on release. Otherwise it
/// deletes a character while text is edited, and is a plain VK_ESCAPE at other times.
void OverrideBackKey(HWND menuBar);

/// Given the lParam of the Back key's WM_HOTKEY: lets the text being edited, if any, lose a character.
void SHSendBackToFocusWindow(LPARAM hotKey);
