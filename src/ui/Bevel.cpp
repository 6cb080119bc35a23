#include "ui/Bevel.h"

#include "foundation/Scale.h"
#include "ui/Drawing.h"

void DrawBevel(HDC hdc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    const int u = GetUnit();
    FillLine(hdc, rect.left, rect.top, rect.left, rect.bottom, topLeft, u);
    FillLine(hdc, rect.left, rect.top, rect.right, rect.top, topLeft, u);
    FillLine(hdc, rect.right - u, rect.top + u, rect.right - u, rect.bottom, bottomRight, u);
    FillLine(hdc, rect.left + u, rect.bottom - u, rect.right, rect.bottom - u, bottomRight, u);
}

void DrawPlate(HDC hdc, const RECT& rect, COLORREF top, COLORREF bottom)
{
    GradientFillRect(hdc, rect, top, bottom, GradientDirection::Vertical);
    DrawBevel(hdc, rect);
}

void DrawPlainBar(HDC hdc, const RECT& rect)
{
    constexpr COLORREF kTop = WebColor(0x6E6E6E);
    constexpr COLORREF kBottom = WebColor(0x383838);
    DrawPlate(hdc, rect, kTop, kBottom);
}
