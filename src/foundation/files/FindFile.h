#pragma once

#include "platform/kernel/FileSystem.h"

/// Walks the entries of a folder that match a pattern, by name. "." and ".." are not among them.
class ZQCFindFile {
public:
    std::optional<FileInfo> FindFirst(std::u16string_view pattern);
    std::optional<FileInfo> FindNext();
    void Close();

private:
    std::vector<FileInfo> m_entries;
    size_t m_next = 0;
};
