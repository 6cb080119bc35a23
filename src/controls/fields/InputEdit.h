#pragma once

// The one native edit window that the fields of all pages share. For the UI thread.

#include "controls/fields/EditField.h"
#include "platform/gdi/Font.h"

class EditControl;

/// Opens the window over `rect`, cut to `clip`, with the caret behind the text and the input panel up. Both
/// rectangles are in the page's coordinates. The window before is destroyed, also when there is no `clip`
/// and so no new one.
void CreateInputEdit(const RECT& rect, const std::optional<RECT>& clip, std::u16string_view text,
                     uint32_t style, ZQCEditField& owner, HFONT font);
void DestroyInputEdit();

/// Null unless a field is being edited.
HWND GetInputEdit();
std::shared_ptr<EditControl> GetInputEditControl();
ZQCEditField* GetInputEditOwner();

/// A line break is a line feed. Nothing without a window; SetWindowText replaces the text.
std::optional<std::u16string> GetInputEditText();

// The rest do nothing without a window.

void MoveInputEdit(const RECT& rect, const RECT& clip);
void LimitInputEdit(int maxLength);
void FocusInputEdit();

/// Ends the editing: the field reads its text back and destroys the window.
void DeactivateInputEditOwner();

/// Each puts the selection, if any, on the system's clipboard and into the clipboard store.
void CopyInputEditSelection();
void CutInputEditSelection();
