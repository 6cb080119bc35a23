#pragma once

#include "ui/Object.h"

struct ZQCLinkItem {
    std::u16string m_strTabLabel;
    std::u16string m_strTabUrl;
    int m_nLeft = 0; ///< From the left edge of the group.
    int m_nRight = 0;
};

/// A row of tabs across a page, of which the selected one stands for the page itself. Choosing another puts
/// its address into the attached ItemLink and activates the control; the page that loads brings its own row.
class ZQCLinkGroup : public ZQCObject {
public:
    ZQCLinkGroup();

    void AddLink(std::u16string_view label, std::u16string_view url);
    /// An index outside the tabs selects none.
    void SetSelected(int index);

    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    /// Up and Down walk through the tabs, and are not handled when they lead out of the row.
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;

private:
    static constexpr int kNoTab = -1;

    bool HasTab(int index) const { return index >= 0 && index < Count(m_vecLinks); }
    int HitTab(int x) const;
    bool MoveHighlight(int step);
    void Highlight(int index);
    void ActivateHotTab();
    void PaintTab(HDC hdc, int index, const RECT& row) const;

    std::vector<ZQCLinkItem> m_vecLinks;
    int m_nHotIndex = kNoTab; ///< The tab that the keys or the pen are on.
    int m_nSelIndex = kNoTab;
};
