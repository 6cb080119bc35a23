#pragma once

// Dialog windows, made from the templates of ResourceTables.h.

#include "platform/window/Window.h"

/// Makes the hidden dialog and its controls, then sends it WM_INITDIALOG. The first control has the
/// focus whenever the dialog is given it. Null when there is no such template.
HWND CreateDialog(int resourceId, HWND owner, WNDPROC procedure);

/// Makes the dialog fill the screen between the task bar and the menu bar, also after a turn of the
/// screen, puts the input panel down and gives the task bar a button that posts IDOK.
void SHInitDialog(HWND dialog);

/// Whether the task bar shows that button while the window is in the foreground.
bool HasDoneButton(HWND window);

/// Turns VK_ESCAPE in the dialog or one of its controls into IDCANCEL. True when it took the message.
bool IsDialogMessage(HWND dialog, const MSG& message);
