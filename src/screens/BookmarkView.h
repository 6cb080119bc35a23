#pragma once

#include "screens/ListScreen.h"
#include "shell/menu/MenuBar.h"

/// The bookmarks, one folder at a time. A chosen one opens in the owner.
class ZQCBookmarkView final : public ZQCListScreen {
public:
    explicit ZQCBookmarkView(ZQCPage* owner);

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnItemActivate(ZQCObject* control, ZQCItemData* data) override;

private:
    void OnCreate() override;
    bool OnCommand(int command) override;

    ZQCMenuBar m_menu;
};
