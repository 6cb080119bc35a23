#pragma once

#include "controls/ListBox.h"

/// A select control: shows the chosen option, and opens its list on the side where more rows fit.
class ZQCComboBox : public ZQCObject {
public:
    ZQCComboBox();

    /// The page over which the list opens. Without one the list cannot be seen.
    void SetUserData(ZQCPage* page) { m_list.SetHostPage(page); }
    ZQCListBox& GetList() { return m_list; }
    const ZQCListBox& GetList() const { return m_list; }

    ZQCListItem& AddItem(std::u16string_view caption) { return m_list.AddItem(caption); }
    ZQCListItem* FindItem(int index) { return m_list.FindItem(index); }
    ZQCListItem* SelectIndex(int index) { return m_list.SelectIndex(index); }
    ZQCListItem* SelectByText(std::u16string_view caption) { return m_list.SelectByText(caption); }
    ZQCListItem* GetSelectedItem() const { return m_list.GetSelectedItem(); }

    void OnRemoved() override;
    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    void Activate(bool byPen) override;
    void Deactivate() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnLButtonUp(int x, int y) override;

private:
    void ToggleList();
    void OpenList();
    RECT GetBoxRect() const;

    ZQCListBox m_list;
};
