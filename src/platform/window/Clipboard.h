#pragma once

// The host's clipboard. For the UI thread.

#include <string>
#include <string_view>

/// Empty when the clipboard holds no text.
std::u16string GetClipboardText();

void SetClipboardText(std::u16string_view text);
