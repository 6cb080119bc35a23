#pragma once

#include "platform/Types.h"

#include <functional>
#include <optional>

/// The file in which a store is kept. A missing file is an empty store. A file that is there but could not
/// be read is not written over while this object lives: the store, which started empty, would replace
/// what it never saw. A file that was read and found damaged may be written over.
///
/// It remembers what the file holds as last read or written, and a write of that same content has nothing
/// to do: a store that did not change is saved even on a full disk.
class ZQCStoreFile {
public:
    /// `name` is in the folder of the settings and stores.
    explicit ZQCStoreFile(std::u16string_view name);

    /// The whole file; nothing when it is missing or could not be read. Each read decides afresh whether
    /// the file may be written. What waits to be written to it is read in its place.
    Bytes Read();

    /// Replaces the file in one step, unless it holds `content` already. False when it was refused or
    /// failed; the old file is then whole.
    bool Write(ByteView content);

    /// The same, on the thread of the `StoreWriter`: the caller goes on at once, and `done`, if any, is
    /// told there whether the file was replaced, unless it held `content` already. False when the write
    /// is refused at once.
    bool WriteLater(ByteView content, std::function<void(bool)> done = {});

    /// For a store just loaded from a file that could not be read: `content` is what the store would write
    /// now. A later write of just that loses nothing the user changed, and succeeds without writing, so
    /// that the user hears of the unread file only when a change of theirs cannot be kept.
    void SetLoadedContent(ByteView content);

    /// Once the file is gone, whether or not it could be read, it may be written.
    bool Delete();

    /// The file is there but the last read could not take it.
    bool IsUnreadable() const { return m_fUnreadable; }
    const std::u16string& GetPath() const { return m_strPath; }

private:
    std::u16string m_strPath;
    /// What the file holds, as far as this object knows; nothing when it is missing or unknown.
    std::optional<Bytes> m_known;
    bool m_fUnreadable = false;
};
