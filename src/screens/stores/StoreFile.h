#pragma once

#include "platform/Types.h"

/// The file in which a store is kept. A missing file is an empty store. A file that is there but could not
/// be read is not written over while this object lives: the store, which started empty, would replace
/// what it never saw. A file that was read and found damaged may be written over.
class ZQCStoreFile {
public:
    /// `name` is in the folder of the settings and stores.
    explicit ZQCStoreFile(std::u16string_view name);

    /// The whole file; nothing when it is missing or could not be read. Each read decides afresh whether
    /// the file may be written.
    Bytes Read();

    /// Replaces the file in one step. False when it was refused or failed; the old file is then whole.
    bool Write(ByteView content) const;

    /// Once the file is gone, whether or not it could be read, it may be written.
    bool Delete();

    /// The file is there but the last read could not take it.
    bool IsUnreadable() const { return m_fUnreadable; }
    const std::u16string& GetPath() const { return m_strPath; }

private:
    std::u16string m_strPath;
    bool m_fUnreadable = false;
};
