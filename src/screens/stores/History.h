#pragma once

#include "foundation/files/StoreFile.h"

struct ZQCHistoryItem {
    std::u16string title;
    std::u16string url;

    bool operator==(const ZQCHistoryItem&) const = default;
};

/// The pages visited last, kept in History.dat. UI thread only.
class ZQCHistory {
public:
    static constexpr size_t kMaxCount = 100;
    static constexpr size_t kMaxTextLength = 5120;

    /// Loaded on first use. Don't keep the reference: closing any history screen lets go of the store.
    static ZQCHistory& GetInstance();
    /// Saves the changes. False when that failed.
    static bool DestroyInstance();
    /// As a history screen closes: saves the changes and lets go of the store, unless they could not be
    /// saved, which the saves at exit then try again. False when that failed.
    static bool LetGo();

    ZQCHistory();

    /// Makes the page the newest entry. A title that is too long is cut; an address that is too long is
    /// refused, as is an empty text.
    bool Add(std::u16string_view title, std::u16string_view url);

    /// Deletes the file too. False, and nothing forgotten, when the file is still there.
    bool Clear();
    /// Writes the changes now. False when that failed; they are then kept for the next try.
    bool Save();

    /// Oldest first.
    const std::vector<ZQCHistoryItem>& GetItems() const { return m_vecItems; }
    int GetCount() const { return Count(m_vecItems); }
    const ZQCHistoryItem& GetAt(int index) const { return m_vecItems[index]; }

private:
    void Load();
    void Append(ZQCHistoryItem item);

    std::vector<ZQCHistoryItem> m_vecItems;
    bool m_fDirty = false;
    ZQCStoreFile m_file;
};
