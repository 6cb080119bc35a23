/*
 * Shows one folder of the bookmark store as rows and carries out the menu's commands on it.
 * FillFolder is the centre: it sets m_pFolder, rebuilds m_nodes and the rows from the store, and
 * most changes end in a call to it. GetFocusedNode goes the other way, from the focused row to its
 * node, so m_nodes and the rows must stay in step. Adding, editing and moving are left to a form
 * that is pushed on top and answers with WM_REFRESH_VIEW. The store is saved when the Close
 * command arrives.
 */
#include "screens/BookmarkView.h"

#include "controls/ImageItem.h"
#include "foundation/Format.h"
#include "layout/Container.h"
#include "screens/stores/BookmarkStore.h"
#include "shell/Prompt.h"
#include "shell/WindowMgr.h"
#include "ui/BuiltinImages.h"
#include "ui/Messages.h"

#include <utility>

namespace {

namespace Command {
// EnableMenu walks from MoveUp (600) to Manage (610), so the values must stay consecutive and a
// new command belongs between those two.
enum : int {
    MoveUp = 600,
    MoveDown,
    NewBookmark,
    NewFolder,
    Delete,
    Edit,
    DeleteAll,
    SortForward,
    SortReverse,
    MoveTo,
    Manage
};
}

using Mode = ZQCBookmarkEditView::Mode;

ZQCBookmarkStore& Store()
{
    return ZQCBookmarkStore::GetInstance();
}

bool IsFolder(const std::unique_ptr<ZQCItemData>& node)
{
    return BookmarkOf(*node).isFolder;
}

} // namespace

ZQCBookmarkView::ZQCBookmarkView(ZQCPage* owner)
    : ZQCListScreen(u"书签", Content::Rows, owner),
      m_menu{
          {u"上移", Command::MoveUp},
          {u"下移", Command::MoveDown},
          {u"管理",
           Command::Manage,
           {
               {u"新增书签", Command::NewBookmark},
               {u"新增目录", Command::NewFolder},
               {u"正排序", Command::SortForward},
               {u"反排序", Command::SortReverse},
           }},
          {u"删除", Command::Delete},
          {u"编辑", Command::Edit},
          {u"移至", Command::MoveTo},
          {u"全部删除", Command::DeleteAll},
      }
{
}

void ZQCBookmarkView::OnCreate()
{
    // Bookmark rows carry kOpeningRow and folder rows do not, so with this focus mode the first
    // tap on a bookmark only focuses it.
    m_pList->m_nFocusMode = FocusMode::AtPenUp;
    SetSoftKeys({u"菜单", m_menu}, {u"返回", ScreenCommand::Close});
    FillRoot();
}

LRESULT ZQCBookmarkView::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_REFRESH_VIEW) Refresh();
    return ZQCListScreen::WndProc(message, wParam, lParam);
}

// Rows

void ZQCBookmarkView::FillFolder(ZQCItemData* folder, const ZQCItemData* selected, Order order)
{
    const bool isRecent = folder && folder == Store().GetRecentFolder();
    EnableMenu(!isRecent);
    // The scroll position is kept when the same folder is filled again. The reset has to come
    // before ClearRows, which saves the position for FocusRow.
    if (std::exchange(m_pFolder, folder) != folder) m_pList->ResetScroll();

    ZQCBookmarkStore::Nodes& items = Store().GetItems(folder);
    // This reorders the store's own list, while the reversal below touches only m_nodes. With b1,
    // f1, b2, f2 in the store, it becomes f1, f2, b1, b2, and the reversed rows read b2, b1, f2,
    // f1.
    std::stable_partition(items.begin(), items.end(), IsFolder);
    m_nodes.assign(items.size(), nullptr);
    std::ranges::transform(items, m_nodes.begin(), &std::unique_ptr<ZQCItemData>::get);
    if (isRecent || order == Order::Reverse) std::ranges::reverse(m_nodes);

    ClearRows();
    if (folder) {
        ZQCImageItem& parentRow = AddLinkRow(g_pIconFolder, u"...");
        parentRow.SetTitleBold(true);
        parentRow.m_fNoSeparator = false;
    }
    int focusRow = 0;
    for (const ZQCItemData* node : m_nodes) {
        // The child count before the row is added is the index that the row will get, the parent
        // row included. If `selected` is not found, the first row gets the focus.
        if (node == selected) focusRow = m_pList->GetChildCount();
        const ItemBookmarkNode& item = BookmarkOf(*node);
        if (item.isFolder)
            AddLinkRow(g_pIconFolder, item.name);
        else
            AddLinkRow(g_pIconBookmark, item.name).SetUserData(kOpeningRow);
    }
    FocusRow(focusRow);
}

void ZQCBookmarkView::EnableMenu(bool enable)
{
    for (int command = Command::MoveUp; command <= Command::Manage; ++command)
        m_menu.SetItemState(command, EnabledIf(enable));
}

ZQCItemData* ZQCBookmarkView::GetFocusedNode() const
{
    // Inside a folder, row 3 gives m_nodes[2], and the parent row gives -1 and so null.
    const int index = m_pList->GetFocusIndex() - GetFirstItemRow();
    return index >= 0 ? m_nodes[index] : nullptr;
}

/// The form may have deleted any node, even the folder on show, so none is followed before it is found.
void ZQCBookmarkView::Refresh()
{
    const std::vector<ZQCItemData*>& folders = Store().GetFolders();
    const bool folderExists = std::ranges::find(folders, m_pFolder) != folders.end();
    // The focused node may be gone as well, but FillFolder only compares its address with the
    // nodes it finds.
    FillFolder(folderExists ? m_pFolder : nullptr, GetFocusedNode());
}

void ZQCBookmarkView::OnItemActivate(ZQCObject*, ZQCItemData*)
{
    ZQCItemData* node = GetFocusedNode();
    if (node && !BookmarkOf(*node).isFolder)
        Open(*node);
    else if (node)
        FillFolder(node, nullptr);
    else if (m_pFolder)
        FillFolder(BookmarkOf(*m_pFolder).parent, m_pFolder);
}

void ZQCBookmarkView::Open(const ZQCItemData& bookmark)
{
    if (!HasOwner()) return;
    // The address is copied first, so nothing that TouchRecent does to the store can affect the
    // text that is opened.
    std::u16string address = BookmarkOf(bookmark).address;
    Store().TouchRecent(bookmark);
    OpenInOwner(std::move(address));
}

// Commands

bool ZQCBookmarkView::OnCommand(int command)
{
    ZQCItemData* node = GetFocusedNode();
    switch (command) {
    case ScreenCommand::Close:
        // A failed save is reported, but the view closes all the same.
        if (!Store().Save()) ShowSaveFailed();
        Close();
        break;
    case Command::NewBookmark: PushForm(Mode::Bookmark, nullptr); break;
    case Command::NewFolder: PushForm(Mode::NewFolder, nullptr); break;
    case Command::DeleteAll: DeleteAll(); break;
    // No names are compared: forward is the store's order with folders first, and reverse is that
    // order backwards.
    case Command::SortForward: FillFolder(m_pFolder, node); break;
    case Command::SortReverse: FillFolder(m_pFolder, node, Order::Reverse); break;
    default: return node && OnItemCommand(command, *node);
    }
    return true;
}

bool ZQCBookmarkView::OnItemCommand(int command, ZQCItemData& node)
{
    switch (command) {
    case Command::MoveUp: MoveItem(node, -1); break;
    case Command::MoveDown: MoveItem(node, 1); break;
    case Command::Delete: Delete(node); break;
    case Command::Edit: Edit(node); break;
    case Command::MoveTo:
        if (!BookmarkOf(node).isFolder) PushForm(Mode::Move, &node);
        break;
    default: return false;
    }
    return true;
}

/// Only while the row stands where the item does in its folder.
void ZQCBookmarkView::MoveItem(const ZQCItemData& node, int step)
{
    ZQCBookmarkStore::Nodes& items = Store().GetItems(m_pFolder);
    const int from = m_pList->GetFocusIndex() - GetFirstItemRow();
    const int to = from + step;
    // With the focus on row 3 inside a folder, `from` is 2 and a step up gives 1. The last test
    // fails where a reversed list shows another item at that place. Since FillFolder puts folders
    // first again, a bookmark swapped with the folder above it returns to its old place.
    if (to < 0 || std::max(from, to) >= Count(items) || items[from].get() != &node) return;
    std::swap(items[from], items[to]);
    FillFolder(m_pFolder, &node);
}

void ZQCBookmarkView::Delete(const ZQCItemData& node)
{
    if (&node == Store().GetRecentFolder()) {
        ShowPrompt(this, u"不能删除最近的书签文件夹");
        return;
    }
    const ItemBookmarkNode& item = BookmarkOf(node);
    const int row = m_pList->GetFocusIndex();
    if (!Confirm(Format(item.isFolder ? u"确认删除目录\"%s\"？" : u"确认删除书签\"%s\"？", item.name)))
        return;
    if (!Store().RemoveItem(&node)) return;

    // After the removal only the node's address is used, never its contents. The entry and the row
    // go together to keep the indexes matching, and without a refill a reversed order stays on
    // show.
    std::erase(m_nodes, &node);
    m_pList->DeleteChildAt(row);
    ZQCWindowMgr::Redraw();
}

void ZQCBookmarkView::DeleteAll()
{
    if (!Confirm(u"是否删除所有书签？")) return;
    Store().Clear();
    // The recent folder is made anew after the clearing, before the root is filled, so that its
    // row is there.
    Store().CreateRecentFolder();
    FillRoot();
}

void ZQCBookmarkView::Edit(ZQCItemData& node)
{
    if (&node == Store().GetRecentFolder())
        ShowPrompt(this, u"不能编辑最近的书签文件夹");
    else
        PushForm(BookmarkOf(node).isFolder ? Mode::RenameFolder : Mode::Bookmark, &node);
}

void ZQCBookmarkView::PushForm(Mode mode, ZQCItemData* node)
{
    auto form = std::make_unique<ZQCBookmarkEditView>(mode);
    form->SetOwner(this);
    if (node) form->SetNode(*node);
    // A move sets no target, so its chooser starts at the root. The other forms start with the
    // folder on show.
    if (mode != Mode::Move) form->SetTarget(m_pFolder);
    ZQCWindowMgr::GetInstance().PushView(std::move(form));
}
