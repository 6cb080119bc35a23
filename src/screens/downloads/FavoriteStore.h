#pragma once

#include "foundation/files/StoreFile.h"
#include "ui/ItemData.h"

class ZQCPage;

/// The finished downloads and saved pictures, kept in fav.dat. A record is a ZQCItemData that holds an
/// ItemSavedDownload; it keeps its address until it is removed, so rows may borrow it. UI thread only.
class ZQCFavoriteStore {
public:
    /// Loaded on first use.
    static ZQCFavoriteStore& GetInstance();
    /// Saves the list. False when that failed.
    static bool DestroyInstance();

    ZQCFavoriteStore();

    /// Returns the record's index, or -1 when its path is already listed under the same kind.
    int Add(ItemSavedDownload download, bool atFront = true);
    /// Deletes the record but not its file.
    bool Remove(const ZQCItemData* record);

    int GetCount() const { return Count(m_vecItems); }
    /// Null for a bad index.
    ZQCItemData* GetAt(int index) const;

    /// False also when the file could not be loaded: what it holds is kept.
    bool Save();

    /// The download screen while there is one. It is sent WM_DOWNLOAD_STATE (index) for each new record.
    ZQCPage* m_pNotifyView = nullptr;

private:
    void Load();
    Bytes Build() const;

    std::vector<std::unique_ptr<ZQCItemData>> m_vecItems;
    ZQCStoreFile m_file;
};
