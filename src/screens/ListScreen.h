#pragma once

#include "screens/Lists.h"
#include "screens/Screen.h"

class ZQCContainer;
class ZQCCtrlTextEx;
class ZQCImage;
class ZQCImageItem;

/// A screen whose content is one scrolling column, which has the focus.
class ZQCListScreen : public ZQCScreen {
public:
    /// Gives the list the whole content area.
    void ReLayout() override;

protected:
    using Content = ListContent;

    /// The user word of a row that opens something. Where the focus moves at pen-up, the first tap on such a
    /// row only focuses it; where the pen-down moves it, the first tap opens the row.
    static constexpr intptr_t kOpeningRow = 1;

    ZQCListScreen(std::u16string_view title, Content content, ZQCPage* owner = nullptr);

    /// Keeps the focused child focused and in view.
    void PlaceList(const RECT& rect);

    ZQCImageItem& AddRow(std::shared_ptr<ZQCImage> icon, std::u16string_view title);
    /// A row that looks like a link: plain type and no separator.
    ZQCImageItem& AddLinkRow(std::shared_ptr<ZQCImage> icon, std::u16string_view title);
    /// A line of text that takes no focus.
    ZQCCtrlTextEx& AddText(std::u16string_view text);
    ZQCCtrlTextEx& AddLink(std::u16string_view text);

    /// Empties the list for new rows. The next FocusRow restores the scroll position, as far as its row
    /// allows.
    void ClearRows();
    /// Focuses the row, or the last one when there are fewer, and brings it into view.
    void FocusRow(int index);
    /// Null without a focused row.
    ZQCItemData* GetFocusedData() const;

    ZQCContainer* m_pList;

private:
    int m_scrollBeforeClear = 0;
};
