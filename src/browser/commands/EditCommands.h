#pragma once

// The commands of a touch screen's edit menu bar, while a field of the browser view is being edited.

class CGeneralView;

/// The text that the user picks comes back as WM_PASTE_TEXT.
void PasteFromClipboardScreen(CGeneralView& view);
/// With the text of the system's clipboard.
void ReplaceEditText();
void ConfirmEdit(CGeneralView& view);
