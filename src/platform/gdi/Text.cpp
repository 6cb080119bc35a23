/*
 * Measures text with the context's current font and paints it in one line. DrawText aligns the
 * text in a rectangle, clips to it and hands over to ExtTextOut, which gives up early on text out
 * of sight and then paints the background, the glyphs and the underline before recording the text.
 * Glyphs come from the font's cache as coverage values, which are blended with the text colour.
 */
#include "platform/gdi/Text.h"

#include "platform/gdi/Blend.h"
#include "platform/gdi/GlyphCache.h"
#include "platform/gdi/Shapes.h"

namespace {

/// An underline is one pixel thick for every so many of the font's height.
constexpr int kHeightPerUnderlinePixel = 14;

void PaintRow(std::span<Pixel> row, const uint8_t* coverage, Pixel ink)
{
    for (Pixel& pixel : row) {
        if (*coverage != 0) pixel = BlendPixel(pixel, ink, *coverage);
        ++coverage;
    }
}

// Three coverage values belong to each pixel, one for each colour channel. Every blend starts from
// the old pixel and gives up one channel, and the result is made opaque.
void PaintStripedRow(std::span<Pixel> row, const uint8_t* coverage, Pixel ink)
{
    for (Pixel& pixel : row) {
        const Pixel red = BlendPixel(pixel, ink, *coverage++) & 0xFF0000;
        const Pixel green = BlendPixel(pixel, ink, *coverage++) & 0x00FF00;
        const Pixel blue = BlendPixel(pixel, ink, *coverage++) & 0x0000FF;
        pixel = kAlphaMask | red | green | blue;
    }
}

void PaintGlyph(HDC hdc, const Glyph& glyph, POINT pen)
{
    const Pixel ink = ToPixel(GetTextColor(hdc));
    const RECT box = hdc->ToDevice(glyph.box.Offset(pen.x, pen.y));
    hdc->ForEachClipped(box, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            const std::span row(hdc->GetTarget()->Row(y) + part.left, part.Width());
            // Coverage is stored by rows of the whole box, so a clipped part has to skip into it.
            // In a box 8 wide with 3 stripes, a part starting 2 rows down and 1 pixel in begins at
            // (2 * 8 + 1) * 3 = 51.
            const int first = ((y - box.top) * box.Width() + part.left - box.left) * glyph.stripes;
            if (glyph.stripes == 1)
                PaintRow(row, &glyph.coverage[first], ink);
            else
                PaintStripedRow(row, &glyph.coverage[first], ink);
        }
    });
}

void PaintGlyphs(HDC hdc, std::u16string_view text, POINT pen)
{
    // A glyph may reach beyond its own width, though never by as much as the font is high.
    const Font& font = *GetCurrentFont(hdc);
    const RECT reach = GetClipBox(hdc).Inflated(font.GetDescription().height, 0);
    std::vector<char32_t> shown;
    std::vector<int> lefts;
    font.GetGlyphs().ForEachCharacter(text, [&](char32_t character, int, int advance) {
        // Characters left of the reach are not collected but still move the pen, or those after
        // them would be misplaced.
        if (pen.x + advance >= reach.left) {
            shown.push_back(character);
            lefts.push_back(pen.x);
        }
        pen.x += advance;
        return pen.x < reach.right;
    });

    // All at once, so that the new ones among them are rendered side by side.
    const std::vector<std::shared_ptr<const Glyph>> glyphs = font.GetGlyphs().GetGlyphs(shown);
    // The three lists run in step: a glyph belongs to the character and the left edge at the same
    // index.
    for (size_t item = 0; item < shown.size(); ++item)
        PaintGlyph(hdc, *glyphs[item], {lefts[item], pen.y});
}

void PaintUnderline(HDC hdc, const RECT& box)
{
    // A font 30 high gets 30 / 14 = 2 pixels, and one 12 high the minimum of 1.
    const int thickness =
        std::max(1, GetCurrentFont(hdc)->GetDescription().height / kHeightPerUnderlinePixel);
    const RECT line{box.left, box.bottom - thickness, box.right, box.bottom};
    FillRect(hdc, line, GetTextColor(hdc));
}

void RecordText(HDC hdc, std::u16string_view text, const RECT& box)
{
    if (!TextRecord::IsEnabled() || text.find_first_not_of(u" \t\r\n") == text.npos) return;

    const RECT deviceBox = hdc->ToDevice(box);
    hdc->GetTarget()->Texts().Add(text, deviceBox, hdc->Clip(deviceBox));
}

/// Where a span of `length` starts within `room` when it is aligned by one of two flags.
int Align(int room, int length, bool centre, bool farEnd)
{
    // A text longer than the room gives a negative start: 16 in a room of 10 begins at -3, so the
    // clip cuts both ends alike. Centring wins if both flags are set.
    if (centre) return (room - length) / 2;
    return farEnd ? room - length : 0;
}

} // namespace

TEXTMETRIC GetTextMetrics(HDC hdc)
{
    return GetCurrentFont(hdc)->GetMetrics();
}

SIZE GetTextExtentPoint(HDC hdc, std::u16string_view text)
{
    return {GetCurrentFont(hdc)->GetWidth(text), GetTextMetrics(hdc).tmHeight};
}

int GetTextExtentExPoint(HDC hdc, std::u16string_view text, int maxWidth)
{
    return GetCurrentFont(hdc)->CountFitting(text, maxWidth);
}

void DrawText(HDC hdc, std::u16string_view text, const RECT& rect, UINT format)
{
    if (!RectVisible(hdc, rect)) return;

    const ClipScope clip(hdc, rect);
    const SIZE size = GetTextExtentPoint(hdc, text);
    ExtTextOut(hdc, rect.left + Align(rect.Width(), size.cx, format & DT_CENTER, format & DT_RIGHT),
               rect.top + Align(rect.Height(), size.cy, format & DT_VCENTER, format & DT_BOTTOM), text);
}

void ExtTextOut(HDC hdc, int x, int y, std::u16string_view text)
{
    // Rows outside the clip are told before the text is measured, which a partial paint relies on.
    const TEXTMETRIC metrics = GetTextMetrics(hdc);
    const RECT clip = GetClipBox(hdc);
    // The descent is a margin for glyphs that reach out of the line. With a height of 16, a
    // descent of 4 and a clip starting at 100, y = 80 is skipped and y = 81 goes on.
    if (y + metrics.tmHeight + metrics.tmDescent <= clip.top || y - metrics.tmDescent >= clip.bottom) return;

    const SIZE size = GetTextExtentPoint(hdc, text);
    const RECT box = RECT::At(x, y, size.cx, size.cy);
    if (!RectVisible(hdc, box.Inflated(metrics.tmDescent, metrics.tmDescent))) return;

    const DeviceContext::State& state = hdc->GetState();
    if (state.backMode == BkMode::Opaque) FillRect(hdc, box, state.backColor);
    // The caller's y is the top of the line, while glyphs are placed from the baseline, which is
    // the ascent further down.
    PaintGlyphs(hdc, text, {x, y + metrics.tmAscent});
    if (state.font->GetDescription().underline) PaintUnderline(hdc, box);
    // Recording comes last because the background and the underline go through FillRect, whose
    // CoverTexts call would otherwise follow this text's own record.
    RecordText(hdc, text, box);
}
