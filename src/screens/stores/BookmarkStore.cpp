/*
 * Keeps the bookmarks as a tree in memory and stores them as a flat list of records. Each node
 * owns its children, while the parent pointers, m_vecFolders and m_pRecent only point into the
 * tree, so a node has to leave through RemoveItem or Clear, which drop those pointers too. Loading
 * inserts the records one by one and makes the folders their paths name; saving walks the tree and
 * builds the paths again. In all of this a null folder or parent means the top level.
 */
#include "screens/stores/BookmarkStore.h"

#include "foundation/Files.h"
#include "foundation/Text.h"
#include "screens/stores/BookmarkFile.h"

namespace {

using Nodes = ZQCBookmarkStore::Nodes;

/// The tree is walked recursively. What a file nests deeper goes into the folder at this depth.
constexpr size_t kMaxDepth = 128;

std::unique_ptr<ZQCBookmarkStore> g_bookmarks;

ZQCItemData* FindNode(const Nodes& nodes, const auto& matches)
{
    const auto found =
        std::ranges::find_if(nodes, [&](const auto& node) { return matches(BookmarkOf(*node)); });
    return found == nodes.end() ? nullptr : found->get();
}

bool IsRecentFolder(const ItemBookmarkNode& node)
{
    return node.isFolder && !node.parent && node.name == ZQCBookmarkStore::kRecentFolderName;
}

/// A folder with items has no record of its own: their paths imply it.
void CollectRecords(const Nodes& nodes, const std::u16string& path, std::vector<ItemBookmarkRecord>& records)
{
    for (const auto& item : nodes) {
        const ItemBookmarkNode& node = BookmarkOf(*item);
        // A bookmark or an empty folder. The folder's empty address is how Insert tells it from a
        // bookmark.
        if (node.children.empty())
            records.push_back({.title = node.name, .address = node.address, .folderPath = path});
        else
            CollectRecords(node.children, JoinFolderPath(path, node.name), records);
    }
}

} // namespace

ZQCBookmarkStore& ZQCBookmarkStore::GetInstance()
{
    if (!g_bookmarks) g_bookmarks = std::make_unique<ZQCBookmarkStore>();
    return *g_bookmarks;
}

bool ZQCBookmarkStore::DestroyInstance()
{
    // With no instance there is nothing to save. The tree is dropped even when saving fails.
    const bool saved = !g_bookmarks || g_bookmarks->Save();
    g_bookmarks.reset();
    return saved;
}

ZQCBookmarkStore::ZQCBookmarkStore() : m_file(u"BookMark.dat") {}

// The file

void ZQCBookmarkStore::Load()
{
    Clear();
    const Bytes data = m_file.Read();
    // A missing file is written at once, from the tree just emptied. One that is there but cannot
    // be read is not written here.
    if (!m_file.IsUnreadable() && !FileExists(m_file.GetPath())) Save();
    for (const ItemBookmarkRecord& record : ParseBookmarkFile(data))
        Insert(record);
    if (m_file.IsUnreadable()) {
        // The tree is then that of a first start, which holds the recent folder alone.
        CreateRecentFolder();
        // These are the bytes Save would build now, so the folder has to be in the tree first.
        m_file.SetLoadedContent(BuildBookmarkFile(RebuildPaths()));
    }
}

bool ZQCBookmarkStore::Save()
{
    return m_file.Write(BuildBookmarkFile(RebuildPaths()));
}

std::vector<ItemBookmarkRecord> ZQCBookmarkStore::RebuildPaths() const
{
    std::vector<ItemBookmarkRecord> records;
    CollectRecords(m_vecRoot, std::u16string(kRootFolderPath), records);
    return records;
}

void ZQCBookmarkStore::Insert(const ItemBookmarkRecord& record)
{
    if (record.folderPath.empty()) return;

    std::vector<std::u16string> names = SplitFolderPath(record.folderPath);
    // The size can only shrink: of 130 names the last two go, and the item lands in the 128th
    // folder.
    names.resize(std::min(names.size(), kMaxDepth));
    ZQCItemData* folder = nullptr;
    for (const std::u16string& name : names)
        folder = FindOrAppend(MakeFolder(name, folder));

    if (record.title.empty()) return;
    FindOrAppend(record.address.empty() ? MakeFolder(record.title, folder)
                                        : MakeBookmark(record.title, record.address, folder));
}

ZQCItemData* ZQCBookmarkStore::FindOrAppend(std::unique_ptr<ZQCItemData> node)
{
    const ItemBookmarkNode& wanted = BookmarkOf(*node);
    ZQCItemData* found = FindNode(GetItems(wanted.parent), [&](const ItemBookmarkNode& other) {
        // The address is not compared, so a second bookmark of the same name in a folder is
        // dropped on loading. A folder and a bookmark may share a name.
        return other.isFolder == wanted.isFolder && other.name == wanted.name;
    });
    return found ? found : Append(std::move(node));
}

// The tree

void ZQCBookmarkStore::Clear()
{
    m_pRecent = nullptr;
    m_vecFolders.clear();
    m_vecRoot.clear();
}

std::unique_ptr<ZQCItemData> ZQCBookmarkStore::MakeBookmark(std::u16string_view name,
                                                            std::u16string_view address, ZQCItemData* parent)
{
    return MakeItemData(
        ItemBookmarkNode{.name = std::u16string(name), .address = std::u16string(address), .parent = parent});
}

std::unique_ptr<ZQCItemData> ZQCBookmarkStore::MakeFolder(std::u16string_view name, ZQCItemData* parent)
{
    return MakeItemData(ItemBookmarkNode{.name = std::u16string(name), .isFolder = true, .parent = parent});
}

ZQCItemData* ZQCBookmarkStore::Append(std::unique_ptr<ZQCItemData> node)
{
    // The node's parent field decides where it goes. Moving the unique_ptr leaves the node at its
    // address, so `added` and the pointer in m_vecFolders stay good, also when the list grows.
    const ItemBookmarkNode& added = BookmarkOf(*node);
    if (added.isFolder && !IsRecentFolder(added)) m_vecFolders.push_back(node.get());
    return GetItems(added.parent).emplace_back(std::move(node)).get();
}

bool ZQCBookmarkStore::RemoveItem(const ZQCItemData* node)
{
    if (!node) return false;
    Nodes& siblings = GetItems(BookmarkOf(*node).parent);
    const auto found = std::ranges::find(siblings, node, &Nodes::value_type::get);
    if (found == siblings.end()) return false;

    // Before the erase, which destroys the node and everything below it that this has to walk.
    ForgetFolders(*node);
    siblings.erase(found);
    return true;
}

void ZQCBookmarkStore::ForgetFolders(const ZQCItemData& node)
{
    if (&node == m_pRecent) m_pRecent = nullptr;
    std::erase(m_vecFolders, &node);
    for (const auto& child : BookmarkOf(node).children)
        ForgetFolders(*child);
}

ZQCItemData* ZQCBookmarkStore::FindSibling(const ZQCItemData& node)
{
    const ItemBookmarkNode& wanted = BookmarkOf(node);
    // Compared with IsSameText, not exactly as in FindOrAppend. The node itself is not left out
    // when it is in the tree.
    return FindNode(GetItems(wanted.parent), [&](const ItemBookmarkNode& other) {
        return other.isFolder == wanted.isFolder && IsSameText(other.name, wanted.name);
    });
}

Nodes& ZQCBookmarkStore::GetItems(ZQCItemData* folder)
{
    return folder ? BookmarkOf(*folder).children : m_vecRoot;
}

// The recent folder

void ZQCBookmarkStore::CreateRecentFolder()
{
    // Takes over the folder that the records brought, if there is one, and adds no second.
    m_pRecent = FindOrAppend(MakeFolder(kRecentFolderName, nullptr));
}

ZQCItemData* ZQCBookmarkStore::AddRecent(const ZQCItemData& node)
{
    if (!m_pRecent) return nullptr;

    ZQCItemData* copy = Append(MakeBookmark(BookmarkOf(node).name, BookmarkOf(node).address, m_pRecent));
    const Nodes& entries = GetItems(m_pRecent);
    // New entries go to the end, so the first has been there longest.
    if (entries.size() > kMaxRecent) RemoveItem(entries.front().get());
    return copy;
}

ZQCItemData* ZQCBookmarkStore::TouchRecent(const ZQCItemData& node)
{
    if (!m_pRecent) return nullptr;

    // Copied first, since `node` may be the very entry that is removed next. An earlier entry of
    // that name goes whatever its address.
    const auto opened = MakeBookmark(BookmarkOf(node).name, BookmarkOf(node).address, nullptr);
    RemoveItem(FindNode(GetItems(m_pRecent),
                        [&](const ItemBookmarkNode& entry) { return entry.name == BookmarkOf(node).name; }));
    return AddRecent(*opened);
}
