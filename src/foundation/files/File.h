#pragma once

#include "platform/kernel/File.h"

/// A plain open file.
class ZQCFile : public File {
public:
    /// Closes the file held before.
    bool Create(std::u16string_view path, FileDisposition disposition, FileAccess access, FileShare share)
    {
        return Open(path, disposition, access, share);
    }
};
