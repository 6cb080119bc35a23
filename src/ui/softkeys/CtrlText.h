#pragma once

#include "ui/ItemStyle.h"
#include "ui/Object.h"

/// A label of one line, as large as its text unless it is given a fixed width or height.
class ZQCCtrlText final : public ZQCObject {
public:
    ZQCCtrlText();

    void SetText(std::u16string_view text) { m_strText = text; }
    const std::u16string& GetText() const { return m_strText; }

    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    void OnLButtonUp(int x, int y) override;

    ZQCItemStyle m_Style;
    UINT m_uDrawFlags = 0; ///< For DrawText, besides centring vertically.
    COLORREF m_crText = kNoColor;
    bool m_fUnderline = false;

private:
    int GetPadding() const { return m_Style.nSpacing + m_Style.nMargin; }

    std::u16string m_strText;
};
