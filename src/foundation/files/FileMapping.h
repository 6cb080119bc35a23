#pragma once

#include "platform/kernel/File.h"

/// A file that is read in place. Nobody else can open it meanwhile.
class ZQCFileMapping {
public:
    bool Open(std::u16string_view path, FileDisposition disposition = FileDisposition::OpenExisting);
    uint64_t GetSize() const { return m_size; }

    /// The whole file, valid until Unmap or Close. Empty on failure, as for an empty file.
    ByteView Map();
    void Unmap() { m_view.Unmap(); }
    void Close();

private:
    std::u16string m_path;
    File m_file;
    FileView m_view;
    uint64_t m_size = 0;
};
