#pragma once

#include "screens/Screen.h"

class ZQCContainer;
class ZQCLableCtrl;

/// A screen with a strip of tabs above one page for each. Left and Right change the tab, the other keys
/// belong to its page, and what that leaves are shortcuts.
class ZQCTabbedScreen : public ZQCScreen {
public:
    void ReLayout() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKeyDown(int key) override;
    void OnLButtonDown(int x, int y) override;

protected:
    ZQCTabbedScreen(std::u16string_view title, int stripHeight, ZQCPage* owner = nullptr);

    template <typename Page>
    Page* AddTab(std::u16string_view label, std::unique_ptr<Page> page)
    {
        Page* added = AddChild(std::move(page));
        AttachTab(label, *added);
        return added;
    }

    /// Shows a tab's page. The strip calls it; a screen does so once, for its first tab.
    void SelectTab(int tab);
    virtual void OnTabShown() = 0;
    ZQCContainer& GetShownPage() const;

    ZQCLableCtrl* m_pTabs;

private:
    void AttachTab(std::u16string_view label, ZQCContainer& page);

    int m_nCurTab = 0;
};
