#pragma once

#include "platform/Types.h"

#include <optional>

/// Has the user choose a file from the device's folders, in a list that fills the screen below the task bar,
/// where `title` is shown. Gives the file's path; nothing when the user cancels or the program is quitting.
///
/// A message loop runs meanwhile, with `owner` disabled.
std::optional<std::u16string> GetOpenFileName(HWND owner, std::u16string_view title);
