#pragma once

#include "platform/Types.h"

struct EmbeddedFile {
    std::string_view name; ///< The path under resources/.
    ByteView content;
};

/// Defined in a source that the build generates.
std::span<const EmbeddedFile> EmbeddedFiles();
