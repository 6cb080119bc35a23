#pragma once

// What is built into the executable.

#include "platform/Types.h"

enum class StringId { AppTitle = 1, WindowClass = 2, Ok = 103, Help = 104 };

std::u16string_view LoadString(StringId id);

/// A file under resources/, by its path there ("images/back.png"). Empty when there is none.
/// The bytes live as long as the program.
ByteView LoadResource(std::string_view name);

/// Puts the shipped skins and splash pictures into the application directory, unless it has a skin
/// folder already. False when they cannot be written.
bool InstallShippedFiles();
