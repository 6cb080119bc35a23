#include "ui/Drawing.h"

#include "foundation/Scale.h"
#include "ui/FontMgr.h"
#include "ui/skin/Skin.h"

namespace {

constexpr std::u16string_view kEllipsis = u"…";

struct BarColors {
    COLORREF outer;
    COLORREF inner;
};

constexpr BarColors kWarmBar{WebColor(0xFF6600), WebColor(0xFF7D26)};
constexpr BarColors kCoolBar{WebColor(0x0071FE), WebColor(0x6089D7)};

constexpr COLORREF kBandTop = WebColor(0xDBECFF);
constexpr COLORREF kBandBottom = WebColor(0xBDD6F4);
constexpr COLORREF kBandEdge = WebColor(0x6A92C5);
constexpr COLORREF kBandShadow = WebColor(0xB3B3B3);

} // namespace

void FillLine(HDC hdc, int x1, int y1, int x2, int y2, COLORREF color, int thickness)
{
    if (x1 == x2)
        FillRect(hdc, {x1, std::min(y1, y2), x1 + thickness, std::max(y1, y2)}, color);
    else if (y1 == y2)
        FillRect(hdc, {std::min(x1, x2), y1, std::max(x1, x2), y1 + thickness}, color);
}

void GradientFillRect(HDC hdc, const RECT& rect, COLORREF first, COLORREF second, GradientDirection direction)
{
    GradientFill(hdc, rect, first, second, direction);
}

void DrawArrow(HDC hdc, const RECT& rect, int height, COLORREF color, ArrowDirection direction)
{
    const int unit = GetUnit();
    const int margin = (rect.Width() - height / 2) / 2;
    const bool pointsLeft = direction == ArrowDirection::Left;
    int x = pointsLeft ? rect.right - unit - margin : rect.left + margin;
    for (int length = height; length > 0; length -= 2 * unit) {
        const int top = rect.top + (rect.Height() - length) / 2;
        FillLine(hdc, x, top, x, top + length, color, unit);
        x += pointsLeft ? -unit : unit;
    }
}

void DrawSearchBand(HDC hdc, const RECT& band)
{
    const int u = GetUnit();
    const int edge = band.bottom - 2 * u;
    GradientFillRect(hdc, {band.left, band.top, band.right, edge}, kBandTop, kBandBottom,
                     GradientDirection::Vertical);
    FillRect(hdc, {band.left, edge, band.right, edge + u}, kBandEdge);
    FillRect(hdc, {band.left, edge + u, band.right, edge + 2 * u}, kBandShadow);
}

void DrawPlusBox(HDC hdc, const RECT& rect, COLORREF line, COLORREF fill)
{
    const int unit = GetUnit();
    const int shift = rect.Width() % 2 == 0 ? unit / 2 : 0;
    const int x = rect.left + rect.Width() / 2 - shift;
    const int y = rect.top + rect.Height() / 2 - shift;
    FillRect(hdc, rect, fill);
    FillLine(hdc, x, rect.top + unit, x, rect.bottom - unit, line, unit);
    FillLine(hdc, rect.left + unit, y, rect.right - unit, y, line, unit);
}

RECT GetProgressFill(const RECT& rect, int percent)
{
    RECT fill = rect.Inflated(-GetUnit(), -GetUnit());
    fill.right = fill.left + Scale(2) + (rect.Width() - Scale(4)) * std::min(percent, 100) / 100;
    return fill;
}

void DrawProgressBar(HDC hdc, const RECT& rect, int percent, ProgressStyle style, ProgressTone tone)
{
    ZQCSkin& skin = ZQCSkin::GetInstance();
    const int unit = GetUnit();
    const bool download = style == ProgressStyle::Download;
    if (!skin.DrawWidget(hdc, download ? u"download_progress_bg" : u"processbar_bg", rect))
        Rectangle(hdc, rect, {kBlack, unit}, kWhite);
    if (percent <= 0) return;

    const RECT bar = GetProgressFill(rect, percent);
    if (skin.DrawWidget(hdc, download ? u"download_progress" : u"processbar", bar)) return;

    const BarColors colors = tone == ProgressTone::Warm ? kWarmBar : kCoolBar;
    Rectangle(hdc, bar, {colors.outer, unit}, colors.inner);
}

void DrawTextClipped(HDC hdc, std::u16string_view text, const RECT& rect)
{
    DrawText(hdc, text, rect, DT_LEFT);
}

void DrawTextEllipsis(HDC hdc, std::u16string_view text, const RECT& rect, UINT format)
{
    const Font& font = *GetCurrentFont(hdc);
    if (font.CountFitting(text, rect.Width()) == Count(text)) return DrawText(hdc, text, rect, format);

    std::u16string shortened(
        text.substr(0, font.CountFitting(text, rect.Width() - font.GetWidth(kEllipsis))));
    DrawText(hdc, shortened.append(kEllipsis), rect, format);
}

int CountCharsInWidth(std::span<const int> positions, int start, int end, int width)
{
    end = std::min(end, Count(positions) - 1);
    if (start < 0 || start >= end) return 0;

    const std::span ends = positions.subspan(start + 1, end - start);
    const auto fits = [&](int position) { return position - positions[start] <= width; };
    return static_cast<int>(std::ranges::partition_point(ends, fits) - ends.begin());
}

int GetBrowseButtonWidth()
{
    constexpr int kPadding = 6;
    return ZQCFontMgr::GetInstance().GetTextExtent(kFontContent, kFontPlain, u"浏览") + 2 * Scale(kPadding);
}
