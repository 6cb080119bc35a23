#pragma once

#include "browser/home/HomeTab.h"
#include "layout/Frame.h"

#include <optional>

class ZQCSearchBox;

/// A home frame's own copy of a tab.
struct ZQCHomeTabRecord : ZQCHomeTab {
    ZQCFrameBase* m_pFrame = nullptr; ///< Holds the tab's page. A child of the home frame.
    std::shared_ptr<ZQCImageTable> m_pPictures;
    int m_nGeneration = 0;
    bool m_fChanged = false;  ///< The page is of an older generation than the latest.
    bool m_fUpdating = false; ///< A placeholder stands in for the page.
};

/// The start page: a strip of tabs, the search box, and a content frame for each tab, of which the selected
/// one shows.
///
/// What builds a page (children, address, pictures) goes to the current tab, which need not be the selected
/// one. What the user does (scrolling, finding, asking for the address) goes to the selected tab.
class ZQCHomeFrame final : public ZQCFrame {
public:
    ZQCHomeFrame();

    /// Null for an index that names no tab.
    ZQCFrameBase* GetTabFrame(int tab) const;
    ZQCFrameBase* GetSelectedFrame() const { return GetTabFrame(GetCurTab()); }
    /// Empties a tab for its page to be built again.
    void ClearTab(int tab);
    /// After the last comes the first.
    void NextTab();

    // ZQCFrame's tabs

    bool OwnsTabBar(const ZQCObject* strip) const override;
    ZQCLableCtrl* GetTabBar() const override { return m_pTabBar; }
    /// A tab without a title is not added.
    void AddTab(const ZQCHomeTab& tab) override;
    int GetTabCount() const override { return Count(m_vecTabs); }
    /// Valid until a tab is added.
    ZQCHomeTabRecord* GetTabRecord(int tab) override;
    void SetTabTime(int tab, uint32_t tick) override;
    std::optional<uint32_t> GetTabTime(int tab) const override;
    /// `generation` is the login state that the page of `tab` was made for.
    void MarkTabsChanged(int tab, int generation) override;
    void SetCurTabIndex(int tab) override { m_nCurTab = tab; }
    int GetCurTabIndex() const override { return m_nCurTab; }
    int GetCurTab() const override;
    /// Silently, the frame hides the old tab's page and shows the new one. With notice only the strip moves,
    /// and the view's tab switch that it tells does the rest.
    void SelectTab(int tab, bool silent) override;
    /// The last web-search tab.
    void SelectDefaultTab() override;
    void ShowUpdating(int tab) override;
    /// The search box takes the caption and the kind of search of a tab.
    void OnUserNotify(int tab, LPARAM) override;

    // Layout

    void ReCalc(HDC hdc, bool force) override;
    void ClearReCalc() override;
    void ClearFrameCalc() override;
    void Move(int x, int y, int width, int height) override;
    /// The tabs have the scroll bars; the frame itself keeps no room for one.
    int GetMaxWidth(bool /*inner*/) const override { return m_rcItem.Width(); }
    /// Drops the tabs with their pages. The strip and the search box start afresh.
    void ClearContent() override;

    // Passed on to the current tab

    int AddChild(std::unique_ptr<ZQCObject> child, ChildOrder order = ChildOrder::Last) override;
    void SetAttachment(std::shared_ptr<ZQCImageTable> table) override;
    std::shared_ptr<ZQCImageTable> GetAttachment() const override;
    void SetURLString(std::u16string_view address) override;
    void SetScheme(std::u16string_view scheme) override;
    void SetUserInfo(std::u16string_view userInfo) override;
    void SetHost(std::u16string_view host) override;
    void SetPort(std::u16string_view port) override;
    void SetPath(std::u16string_view path) override;
    void SetAppUri(std::u16string_view address) override;

    // Passed on to the selected tab

    const ZQCUrlParts* GetURLParts() const override;
    std::u16string GetBaseUrl(bool askParent) const override;
    int FindText(std::u16string_view text, ZQCTextMatch*& first) override;
    ZQCTextMatch* GetNextLink(ZQCTextMatch*& current, ZQCTextMatch*& first) override;
    ZQCTextMatch* GetPrevLink(ZQCTextMatch*& current, ZQCTextMatch*& first) override;
    int ScrollBy(int distance) override;
    void ScrollToTop() override;
    void ScrollToBottom() override;

private:
    bool Has(int tab) const { return tab >= 0 && tab < GetTabCount(); }
    ZQCFrameBase* GetFrameInBuild() const { return GetTabFrame(m_nCurTab); }
    template <typename T>
    T* AddOwnChild(std::unique_ptr<T> child);
    void CreateHeader();
    void PlaceTabFrames();

    ZQCLableCtrl* m_pTabBar = nullptr;
    ZQCSearchBox* m_pSearchBox = nullptr;
    std::vector<ZQCHomeTabRecord> m_vecTabs;
    int m_nCurTab = 0;
};
