#pragma once

#include "screens/ListScreen.h"

class ZQCCtrlField;
class ZQCSiteList;

/// Where the user types an address or search words. It suggests what was typed before, and offers the
/// searches of its kind. The owner gets WM_OPEN_URL.
class ZQCSearchView final : public ZQCListScreen {
public:
    /// `searchKind` is the search type of the start page's tab or of the link that opens the screen.
    explicit ZQCSearchView(int searchKind, ZQCPage* owner = nullptr);
    ~ZQCSearchView() override;

    void Paint(HDC hdc) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnItemActivate(ZQCObject* control, ZQCItemData* data) override;
    void ReLayout() override;

private:
    void OnCreate() override;
    bool OnCommand(int command) override;

    int m_nSearchKind;
};
