#pragma once

#include "foundation/files/StoreFile.h"

struct ZQCClipItem {
    std::u16string text;
    bool isPhrase = false; ///< A common phrase, not a copy.

    bool operator==(const ZQCClipItem&) const = default;
};

/// The browser's own list of copied texts and common phrases, kept in Clipboard.dat. UI thread only.
///
/// An item is named by its text and its index, since equal texts may appear more than once.
class ZQCClipboard {
public:
    /// In place of an index: the first item with the text.
    static constexpr int kAnyIndex = -1;

    /// Loaded on first use. Don't keep the reference: closing any clipboard screen lets go of the store.
    static ZQCClipboard& GetInstance();
    /// Saves the changes; false when that failed. Also due at exit.
    static bool DestroyInstance();
    /// As a clipboard screen closes: saves the changes and lets go of the store, unless they could not be
    /// saved, which the saves at exit then try again. False when that failed.
    static bool LetGo();

    ZQCClipboard();

    /// In the order of their adding.
    const std::vector<ZQCClipItem>& GetItems() const { return m_vecItems; }

    /// Refuses an empty text.
    bool Add(std::u16string_view text, bool isPhrase = false);
    /// Adds the text of the system's clipboard as a copy.
    bool AddFromSystem();

    /// False also when the item has that flag already.
    bool SetPhrase(std::u16string_view text, bool isPhrase, int index);
    bool Replace(std::u16string_view text, std::u16string_view newText, int index);
    bool Remove(std::u16string_view text, int index);
    /// Keeps only the phrases.
    void RemoveCopies();

    /// Writes the changes now, or deletes the file of an empty list. False when that failed; the changes are
    /// then kept for the next try.
    bool Save();

private:
    void Load();
    std::vector<ZQCClipItem>::iterator Find(std::u16string_view text, int index);

    std::vector<ZQCClipItem> m_vecItems;
    bool m_fDirty = false;
    ZQCStoreFile m_file;
};
