#pragma once

#include "screens/ListScreen.h"
#include "screens/stores/SiteList.h"

class ZQCCtrlField;
struct ItemListRow;

/// Where the user types an address or search words. It suggests what was typed before, and offers the
/// searches of its kind. The owner gets WM_OPEN_URL.
class ZQCSearchView final : public ZQCListScreen {
public:
    /// `searchKind` is the search type of the start page's tab or of the link that opens the screen.
    explicit ZQCSearchView(int searchKind, ZQCPage* owner = nullptr);

    /// Labels a typed address with the title of its page, for the next search screen to show.
    static void SetSiteTitle(std::u16string_view text, std::u16string_view title);

    void Paint(HDC hdc) override;
    void Deactivate() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnItemActivate(ZQCObject* control, ZQCItemData* data) override;
    void ReLayout() override;

private:
    void OnCreate() override;
    bool OnCommand(int command) override;

    int GetBandBottom() const;

    bool IsTyping() const;
    bool OnKey(int key);
    void OnChar(char16_t character);
    void FocusField();
    void BeginTyping();

    void UpdateRows();
    void FillRows();
    void AddSearchRow(std::shared_ptr<ZQCImage> icon, std::u16string_view title, std::u16string_view detail,
                      ItemListRow data);
    /// With the search that `row` offers, if it does. False while the field is empty.
    bool Submit(const ItemListRow* row);

    ZQCSiteList m_sites;
    ZQCCtrlField* m_pField = nullptr;
    std::u16string m_strLastText; ///< The text that the rows are for.
    int m_nSearchKind;
};
