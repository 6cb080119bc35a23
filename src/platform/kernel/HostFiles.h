#pragma once

// Where the device's files meet the host's. For the platform layer's own sources.

#include "platform/kernel/File.h"

#include <filesystem>

/// Where a path of the device lies on the host; the file need not exist. Nothing, with GetLastError
/// set, for a path with a forbidden character, one of MAX_PATH units or more, or one that leaves the
/// root, by ".." or through a link.
std::optional<std::filesystem::path> ToHostPath(std::u16string_view path);

/// Both set GetLastError and return false.
bool FailWith(FileError error);
bool FailWithHostError();

/// False, with errno set, unless every byte was written.
bool WriteAll(int descriptor, ByteView bytes);
