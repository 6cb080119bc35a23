#pragma once

#include "foundation/Scale.h"
#include "ui/Object.h"

/// A horizontal rule.
class ZQCCtrlLine : public ZQCObject {
public:
    ZQCCtrlLine();

    void SetColor(COLORREF color) { m_crColor = color; }
    void SetThickness(int pixels) { m_nThickness = pixels; }

    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;

private:
    int m_nThickness = Scale(1);
    int m_nMargin = Scale(2); ///< Above and below the bar.
    COLORREF m_crColor = kBlack;
};
