#pragma once

// The browser view's commands that select text and copy it to the clipboard store.

#include <string_view>

class CGeneralView;

enum class PageText { Visible, All };

bool HasSelectedText(const CGeneralView& view);
void ClearSelectedText(CGeneralView& view);
void ToggleSelectMode(CGeneralView& view);
/// The only copy that is made without a word.
void CopySelectedText(const CGeneralView& view);

/// Does nothing for an empty text.
void CopyAndTell(CGeneralView& view, std::u16string_view text);
void CopyFocusedText(CGeneralView& view);
void CopyPageText(CGeneralView& view, PageText which);
