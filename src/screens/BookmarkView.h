#pragma once

#include "screens/BookmarkEditView.h"
#include "shell/menu/MenuBar.h"

/// The bookmarks, one folder at a time. A chosen one opens in the owner.
class ZQCBookmarkView final : public ZQCListScreen {
public:
    explicit ZQCBookmarkView(ZQCPage* owner);

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnItemActivate(ZQCObject* control, ZQCItemData* data) override;

private:
    enum class Order { Forward, Reverse };

    void OnCreate() override;
    bool OnCommand(int command) override;

    bool OnItemCommand(int command, ZQCItemData& node);

    /// Shows a folder, or with null the root, with the focus on `selected` if that is in it.
    void FillFolder(ZQCItemData* folder, const ZQCItemData* selected, Order order = Order::Forward);
    void FillRoot() { FillFolder(nullptr, nullptr); }
    void EnableMenu(bool enable);
    /// Null on the row that leads to the parent folder.
    ZQCItemData* GetFocusedNode() const;
    /// The index of the first item's row.
    int GetFirstItemRow() const { return m_pFolder ? 1 : 0; }
    void Refresh();

    void Open(const ZQCItemData& bookmark);
    void MoveItem(const ZQCItemData& node, int step);
    void Delete(const ZQCItemData& node);
    void DeleteAll();
    void Edit(ZQCItemData& node);
    void PushForm(ZQCBookmarkEditView::Mode mode, ZQCItemData* node);

    ZQCMenuBar m_menu;
    ZQCItemData* m_pFolder = nullptr;  ///< Null for the root.
    std::vector<ZQCItemData*> m_nodes; ///< Its items, in the order of their rows.
};
