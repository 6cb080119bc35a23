#pragma once

#include "layout/Block.h"

class ZQCCtrlButton;
class ZQCSearchField;

/// The band below the start page's tabs: a field that opens the search screen and a button that opens the
/// bookmarks. Both only report a command to their page.
class ZQCSearchBox final : public ZQCBlock {
public:
    static constexpr std::u16string_view kDefaultCaption = u"塔诺一下";

    explicit ZQCSearchBox(int searchType);

    /// The kind of search that the search screen opens with.
    void SetSearchType(int searchType);
    void SetCaption(std::u16string_view caption);

    void ReCalc(HDC hdc, bool force) override;
    void Paint(HDC hdc) override;

private:
    ZQCSearchField* m_pSearchField;
    ZQCCtrlButton* m_pButton;
};
