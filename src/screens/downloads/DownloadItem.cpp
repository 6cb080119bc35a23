/*
 * Draws a row as two bands, with the name, extra text and state in the upper one and the sizes and
 * progress bar in the lower. ReCalc sets the row's height from ContentHeight, and Paint divides
 * the same height into the bands, so the two must change together. The upper band measures its
 * texts to share out the width, which needs the font that Paint has selected.
 */
#include "screens/downloads/DownloadItem.h"

#include "controls/PlainLook.h"
#include "foundation/Scale.h"
#include "shell/WindowMgr.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/skin/Skin.h"

namespace {

// In units.
constexpr int kGap = 2;
constexpr int kSideMargin = 10;
constexpr int kPadding = 3;
constexpr int kBarWidth = 89;

constexpr COLORREF kStateColor = WebColor(0x2B56A6);
constexpr COLORREF kSizeColor = WebColor(0x666666);

/// Of the two bands together.
int ContentHeight()
{
    // At a scale of 1 and a line height of 16 this is 4 * 2 + 2 * 16 = 40, and ReCalc makes the
    // row 43 high.
    return 4 * Scale(kGap) + 2 * ZQCWindowMgr::GetInstance().GetLineHeight();
}

/// `plain`, unless the skin insists on its own colours, as a dark one must.
ZQCTextState TextColor(std::u16string_view widget, COLORREF plain)
{
    const ZQCSkin& skin = ZQCSkin::GetInstance();
    ZQCTextState state =
        SkinOrPlainText(skin.m_fIgnoreFontColor ? skin.GetWidgetState(widget) : std::nullopt, plain);
    // Lets the focus drawn behind the text show through.
    state.isOpaque = false;
    return state;
}

} // namespace

void ZQCDownloadItem::SetName(std::u16string_view name, std::u16string_view extra)
{
    m_name = name;
    m_extra = extra;
}

void ZQCDownloadItem::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    if (m_nMaxWidth < 1) m_nMaxWidth = kAutomatic;
    m_rcItem = RECT::At(m_rcItem.left, m_rcItem.top, GetMaxWidth(false), Scale(kPadding) + ContentHeight());
    m_fReCalc = true;
}

void ZQCDownloadItem::Paint(HDC hdc)
{
    const RECT row = GetAbsRect();
    if (IsHidden() || row.IsEmpty()) return;

    DrawRowSeparator(hdc, row);
    if (HasFocus()) PaintFocus(hdc, row);

    const FontScope font(hdc, ZQCFontMgr::GetInstance().GetFont(kFontInterface));
    const RECT upper = RECT::At(row.left + Scale(kSideMargin), row.top + Scale(kPadding),
                                row.Width() - 2 * Scale(kSideMargin), ContentHeight() / 2);
    PaintNameAndState(hdc, upper);
    // With those numbers and the row at 0, the upper band runs from 3 to 23 and the lower from 23
    // to 37.
    PaintProgress(hdc, {upper.left, upper.bottom, upper.right, row.top + ContentHeight() - Scale(kPadding)});
}

void ZQCDownloadItem::PaintFocus(HDC hdc, const RECT& row) const
{
    ZQCSkin& skin = ZQCSkin::GetInstance();
    // The first look that the skin can draw wins, and the plain row is the last resort. Only that
    // one shows a pressed pen.
    if (skin.DrawWidget(hdc, u"block_content", row, WidgetState::Hover) || skin.DrawImage(hdc, u"028", row))
        return;
    DrawPlainRow(hdc, {row.left + Scale(4), row.top + Scale(4), row.right - Scale(3), row.bottom - Scale(3)},
                 m_fPenDown);
}

void ZQCDownloadItem::PaintNameAndState(HDC hdc, const RECT& band) const
{
    RECT name = band;
    // The state gets its room first, the name what is left, and the extra text what the name does
    // not use. In a band from 0 to 220 with a state 40 wide and a padding of 3, the name ends at
    // 177: a name of 100 leaves the extra text 100 to 177, one of 180 leaves it nothing.
    name.right -= GetTextExtentPoint(hdc, m_strState).cx + Scale(kPadding);
    RECT extra = name;
    extra.left += GetTextExtentPoint(hdc, m_name).cx;

    const ScopedTextState nameColor(hdc, TextColor(u"common_text", kNoColor));
    DrawTextEllipsis(hdc, m_name, name, DT_VCENTER);
    if (!extra.IsEmpty()) DrawTextEllipsis(hdc, m_extra, extra, DT_VCENTER);

    const ScopedTextState stateColor(hdc, TextColor(u"link", kStateColor));
    DrawText(hdc, m_strState, band, DT_RIGHT | DT_VCENTER);
}

void ZQCDownloadItem::PaintProgress(HDC hdc, const RECT& band) const
{
    // The bar's width is fixed and the sizes get the rest: a band from 10 to 230 puts the bar at
    // 141.
    const int barLeft = band.right - Scale(kBarWidth);
    const ScopedTextState color(hdc, TextColor(u"common_text", kSizeColor));
    DrawText(hdc, m_strSize, {band.left, band.top, barLeft, band.bottom}, DT_VCENTER);

    const RECT bar{barLeft, band.top + Scale(kPadding), band.right, band.bottom - Scale(kPadding)};
    DrawProgressBar(hdc, bar, m_nPercent, ProgressStyle::Download, ProgressTone::Cool);
}
