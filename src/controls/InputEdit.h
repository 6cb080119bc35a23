#pragma once

// The one native edit window that the fields of all pages share. For the UI thread.

#include "platform/Types.h"

class ZQCObject;

/// Null unless a field is being edited.
HWND GetInputEdit();
ZQCObject* GetInputEditOwner();

void FocusInputEdit();

/// Ends the editing: the field reads its text back and destroys the window.
void DeactivateInputEditOwner();
