#pragma once

#include "screens/ListScreen.h"

/// Shows the addresses of a page and of its focused picture and link. Any of them may be empty.
class ZQCUrlView final : public ZQCListScreen {
public:
    ZQCUrlView(std::u16string_view page, std::u16string_view picture, std::u16string_view link);

    void Paint(HDC hdc) override;

private:
    void OnCreate() override;
    void AddAddress(std::u16string_view label, std::u16string_view address);

    std::u16string m_pageAddress;
    std::u16string m_pictureAddress;
    std::u16string m_linkAddress;
};
