#pragma once

#include "foundation/files/StoreFile.h"
#include "ui/ItemData.h"

/// The tree of bookmarks and folders, kept in BookMark.dat. UI thread only.
///
/// A node is a ZQCItemData that holds an ItemBookmarkNode. It keeps its address until it is removed.
/// Where a folder is asked for, null is the root.
class ZQCBookmarkStore {
public:
    using Nodes = std::vector<std::unique_ptr<ZQCItemData>>;

    static constexpr std::u16string_view kRecentFolderName = u"最近的书签";
    static constexpr size_t kMaxRecent = 20;

    /// Empty until Load.
    static ZQCBookmarkStore& GetInstance();
    /// Saves the tree. False when that failed.
    static bool DestroyInstance();

    ZQCBookmarkStore();

    /// Replaces the tree by the file's. CreateRecentFolder is due afterwards, as it is after Clear.
    void Load();
    /// False also when the file could not be loaded: what it holds is kept.
    bool Save();
    void Clear();

    /// A node that knows its parent but is not in the tree before Append.
    static std::unique_ptr<ZQCItemData> MakeBookmark(std::u16string_view name, std::u16string_view address,
                                                     ZQCItemData* parent);
    static std::unique_ptr<ZQCItemData> MakeFolder(std::u16string_view name, ZQCItemData* parent);

    /// Makes the node the last item of its parent.
    ZQCItemData* Append(std::unique_ptr<ZQCItemData> node);
    /// Deletes the node with everything below it. False when it is not in the tree.
    bool RemoveItem(const ZQCItemData* node);

    /// The first item of the node's parent that is of the node's kind and has its name, in any case.
    /// That may be the node itself.
    ZQCItemData* FindSibling(const ZQCItemData& node);

    /// The caller may reorder and rename them, but not add or remove any.
    Nodes& GetItems(ZQCItemData* folder);
    /// Every folder but the recent one, in the order of their making.
    const std::vector<ZQCItemData*>& GetFolders() const { return m_vecFolders; }

    // The recent folder holds copies of the bookmarks last added or opened, oldest first.

    /// Finds it in the root, or appends it.
    void CreateRecentFolder();
    ZQCItemData* GetRecentFolder() const { return m_pRecent; }
    /// Returns the copy, or null without a recent folder. The oldest entry may be deleted.
    ZQCItemData* AddRecent(const ZQCItemData& node);
    /// As AddRecent, but deletes the entry of the same name, which may be `node` itself.
    ZQCItemData* TouchRecent(const ZQCItemData& node);

private:
    /// The tree as the file's records, each with the path of its folder.
    std::vector<ItemBookmarkRecord> RebuildPaths() const;
    void Insert(const ItemBookmarkRecord& record);
    ZQCItemData* FindOrAppend(std::unique_ptr<ZQCItemData> node);
    void ForgetFolders(const ZQCItemData& node);

    Nodes m_vecRoot;
    std::vector<ZQCItemData*> m_vecFolders;
    ZQCStoreFile m_file;
    ZQCItemData* m_pRecent = nullptr;
};

/// What a node of the bookmark tree holds.
inline ItemBookmarkNode& BookmarkOf(ZQCItemData& node)
{
    return *node.As<ItemBookmarkNode>();
}

inline const ItemBookmarkNode& BookmarkOf(const ZQCItemData& node)
{
    return *node.As<ItemBookmarkNode>();
}
