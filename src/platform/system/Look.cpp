/*
 * Draws the gradient and the bold text that the system's bars share.
 */
#include "platform/system/Look.h"

#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"

void DrawBarBackground(HDC hdc, const RECT& rect)
{
    GradientFill(hdc, rect, SystemLook::kBarTop, SystemLook::kBarBottom, GradientDirection::Vertical);
}

void DrawBarText(HDC hdc, std::u16string_view text, const RECT& rect, UINT alignment)
{
    // Takes everything but the weight from the system font, whose own description stays as it is.
    FontDescription bold = GetSystemFont()->GetDescription();
    bold.bold = true;
    const FontScope font(hdc, Font::Get(bold), SystemLook::kBarText);
    DrawText(hdc, text, rect, alignment | DT_VCENTER);
}
