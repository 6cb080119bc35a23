#pragma once

#include "controls/ScrollBar.h"
#include "foundation/Scale.h"
#include "ui/ItemData.h"

#include <deque>

/// An option of a list. The list reads only the caption; the rest belongs to whoever fills it.
struct ZQCListItem {
    int m_nIndex = 0;
    std::u16string m_strCaption;
    std::u16string m_strValue; ///< What a form sends for the option.
    std::u16string m_strExtra; ///< The address that picking the option opens.
    ServerAction m_server;
};

/// The drop-down list of a combo box. While it is shown it is the front child of its host page and has that
/// page's focus. When it closes with another selection than it opened with, the page of its owner gets
/// WM_LIST_PICK with the two ZQCListItem pointers, either of which may be null.
class ZQCListBox : public ZQCObject {
public:
    static constexpr int kUsualRows = 5;

    explicit ZQCListBox(ZQCObject& owner);
    ~ZQCListBox() override;

    /// The page must outlive the list.
    void SetHostPage(ZQCPage* page) { m_pPage = page; }

    /// An item keeps its address for as long as the list lives.
    ZQCListItem& AddItem(std::u16string_view caption);
    const std::deque<ZQCListItem>& GetItems() const { return m_items; }
    ZQCListItem* FindItem(int index);
    ZQCListItem* GetSelectedItem() const { return m_pSel; }

    /// These give null and change nothing when there is no such item.
    ZQCListItem* SelectIndex(int index);
    ZQCListItem* SelectByText(std::u16string_view caption);
    void ClearSelectedItem() { m_pSel = nullptr; }

    /// The height of the rows that are shown, without the frame.
    int GetListHeight() const { return std::min(m_nRows, Count(m_items)) * m_nItemHeight; }

    void Show() override;
    void Hide() override;
    /// Leaves the page without reporting a pick.
    void OnRemoved() override;

    /// In the page's coordinates.
    void Move(int x, int y, int width, int height) override;
    void Paint(HDC hdc) override;

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKeyDown(int key) override { return !IsEnabled() || HandleKey(key); }
    bool OnKeyUp(int key) override;
    /// Up and Down move the selection. Any other key but Enter closes the list.
    bool HandleKey(int key);
    void OnLButtonDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void CancelPen() override;

    int m_nItemHeight = Scale(19);
    int m_nMaxRows = kUsualRows;
    int m_nRows = kUsualRows; ///< As many as there was room for when the list last opened.

private:
    void LeavePage();
    void ScrollToRow(int top);
    void ScrollToSelection();
    void MoveSelection(int step);
    void PressRow(ZQCListItem* item);

    int GetEndRow() const { return std::min(m_nTop + m_nRows, Count(m_items)); }
    RECT GetRowRect(int index) const;
    RECT GetPenArea() const;
    ZQCListItem* HitItem(int y);
    int GetBarCentre() const { return m_scrollBar->GetItemRect().Centre().x; }
    void PaintRow(HDC hdc, const ZQCListItem& item) const;

    ZQCObject& m_owner;
    ZQCPage* m_pPage = nullptr;
    std::deque<ZQCListItem> m_items;
    std::optional<ZQCScrollBar> m_scrollBar; ///< Made once the items outgrow the rows.
    ZQCListItem* m_pSel = nullptr;
    ZQCListItem* m_pSelAtOpen = nullptr;
    int m_nTop = 0; ///< The item in the top row.
    bool m_fInPage = false;
    bool m_fPenOnBar = false;
    bool m_fRowPressed = false; ///< The pen is on the selected row.
};
