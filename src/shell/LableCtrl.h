#pragma once

#include "ui/Object.h"

class Font;

enum class TabStyle {
    Plain = 1,   ///< The tabs of a compiled page.
    Skinned = 2, ///< The tabs of the start page and of screens.
    Window = 3,  ///< One tab for each browser window, all of one width.
};

/// Whether a change of tab is painted and reported.
enum class TabChange { Notify, Silent };

struct ZQCTabItem {
    std::u16string strTitle;
    SIZE sizeText;
    RECT rcTab; ///< As last painted, in the page's coordinates.
    ZQCObject* pData = nullptr;
    bool bLoading = false;
};

/// A row of tabs. It reports a pick to its owner window as WM_TAB_SELECTED or, without one, to its page
/// as WM_TAB_SELCHANGE. An operation on an index outside the tabs does nothing.
class ZQCLableCtrl : public ZQCObject {
public:
    /// The window tab bar.
    static ZQCLableCtrl& GetInstance();
    static void DestroyInstance();

    explicit ZQCLableCtrl(TabStyle style);

    /// Returns the new tab's index. The first tab becomes current.
    int AddTab(std::u16string_view title);
    /// The tab before the removed one becomes current, silently.
    bool RemoveTab(int index);
    bool SetTabTitle(int index, std::u16string_view title);
    /// What the tab shows; it stays its owner's.
    bool SetTabData(int index, ZQCObject* data);
    ZQCObject* GetTabData(int index) const;
    void SetTabLoading(int index, bool loading);
    int GetTabCount() const { return Count(m_vecTabs); }

    // A tab made current, by these or by the pen or keys, is in sight from the next paint on: the strip
    // scrolls as far as it must, and no further.

    /// -1 without tabs.
    int GetCurSel() const { return m_itCur; }
    void SetCurSel(int index, TabChange change = TabChange::Notify);
    /// One step; it notifies also when there is no further tab. False without tabs.
    bool SelectPrev(TabChange change);
    bool SelectNext(TabChange change);
    void NotifySelChange();

    void SetSkinNames(std::u16string_view background, std::u16string_view tab);

    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int, int) override {}
    bool OnKeyDown(int key) override;

    HWND m_hWndOwner = nullptr;
    bool m_bAlwaysArrows = true; ///< The arrows keep their place also when every tab fits.
    bool m_bTabShadow = true;

private:
    static constexpr int kNone = -1;

    bool Has(int index) const { return index >= 0 && index < GetTabCount(); }
    bool CanScrollLeft() const { return m_itFirstVisible > 0; }
    bool CanScrollRight() const { return m_itLastVisible != GetTabCount() - 1; }
    bool HasArrows() const { return m_nStyle != TabStyle::Window && (m_bAlwaysArrows || m_bArrowsShown); }
    void Announce(TabChange change);
    bool PressArrow(const RECT& strip, POINT point);
    int TabAt(POINT point) const;
    static RECT LeftArrowCell(const RECT& strip);
    static RECT RightArrowCell(const RECT& strip);

    // In LableCtrlPaint.cpp
    void Resize();
    const Font* TitleFont() const;
    void PlaceTabs(const RECT& row, int padding, int gap);
    void PlaceTabsFromFirstVisible(const RECT& row, int padding, int gap);
    void LayOutSkinned(const RECT& strip);
    void PaintSkinned(HDC hdc, const RECT& strip);
    using TabPainter = void (ZQCLableCtrl::*)(HDC hdc, int index, UINT alignment) const;
    void PaintTabs(HDC hdc, const RECT& strip, TabPainter paintTab) const;
    void PaintSkinnedTab(HDC hdc, int index, UINT alignment) const;
    void PaintPlain(HDC hdc, const RECT& strip);
    void PaintPlainTab(HDC hdc, int index, UINT alignment) const;
    void PaintWindowTabs(HDC hdc, const RECT& strip);
    void PaintWindowTab(HDC hdc, int index) const;

    TabStyle m_nStyle;
    std::vector<ZQCTabItem> m_vecTabs;
    int m_itCur = kNone;
    int m_nPrevSel = kNone;
    int m_itFirstVisible = kNone;
    int m_itLastVisible = kNone;   ///< As last painted.
    bool m_bArrowsShown = false;   ///< As last painted.
    bool m_bRevealCurrent = false; ///< The next paint scrolls the current tab into sight.
    std::u16string m_strSkinBg = u"system_tabbar_bg";
    std::u16string m_strSkinTab = u"tabbar";
};
