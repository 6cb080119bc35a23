#include "controls/ScrollBar.h"

#include "controls/PlainLook.h"
#include "foundation/Scale.h"
#include "platform/window/Message.h"
#include "ui/Drawing.h"
#include "ui/skin/Skin.h"

namespace {

constexpr int kMinThumbUnits = 20;
/// How far above and below the thumb the pen still takes hold of it.
constexpr int kGrabUnits = 20;
constexpr int kGrabPixelsToTheLeft = 20;
constexpr int kDragWideningUnits = 4;

constexpr COLORREF kTrackLine = WebColor(0xA2AFD2);
constexpr COLORREF kDraggedThumb = WebColor(0xD4AC08);

/// The product of two heights of a long page does not fit an int.
int Proportion(int value, int numerator, int denominator)
{
    return denominator == 0 ? 0 : static_cast<int>(int64_t{value} * numerator / denominator);
}

COLORREF SkinBackColor(std::u16string_view widget, COLORREF fallback)
{
    const auto look = ZQCSkin::GetInstance().GetWidgetState(widget);
    return look && look->backColor != kNoColor ? look->backColor : fallback;
}

void DrawTrackLine(HDC hdc, const RECT& bar, int unitsFromLeft, COLORREF color)
{
    const int x = bar.left + Scale(unitsFromLeft);
    FillLine(hdc, x, bar.top + Scale(1), x, bar.bottom - Scale(1), color, Scale(1));
}

} // namespace

std::optional<ZQCScrollBar::ThumbPlace> ZQCScrollBar::FindThumbPlace() const
{
    const int range = m_rcRange.Height();
    if (IsHidden() || range == 0) return std::nullopt;

    const int height = m_rcItem.Height();
    const RECT track = m_rcItem.Inflated(0, -Scale(1));
    const int length = std::max(Proportion(track.Height(), height, range), Scale(kMinThumbUnits));
    const int travel = track.Height() - length;
    const int top = track.top + Proportion(travel, m_nPos, range - height);
    return ThumbPlace{{track.left, top, track.right, std::min(top + length, track.bottom)},
                      travel == 0 ? range : range - height};
}

std::optional<RECT> ZQCScrollBar::FindThumb() const
{
    const std::optional<ThumbPlace> place = FindThumbPlace();
    return place ? std::optional(place->thumb) : std::nullopt;
}

bool ZQCScrollBar::PlaceThumb()
{
    const std::optional<ThumbPlace> place = FindThumbPlace();
    if (!place) return false;
    m_rcThumb = place->thumb;
    m_nMax = place->max;
    return true;
}

POINT ZQCScrollBar::GetPageShift() const
{
    if (!m_pParent) return {};
    const RECT onPage = m_pParent->GetAbsRect();
    return {onPage.left - m_pParent->m_rcItem.left, onPage.top - m_pParent->m_rcItem.top};
}

void ZQCScrollBar::Draw(HDC hdc)
{
    if (!PlaceThumb()) return;

    const POINT shift = GetPageShift();
    const OriginScope origin(hdc, shift.x, shift.y);
    PaintTrack(hdc, 0, kTrackLine);
}

void ZQCScrollBar::Paint(HDC hdc)
{
    if (!PlaceThumb()) return;

    const POINT shift = GetPageShift();
    const OriginScope origin(hdc, shift.x, shift.y);
    if (ZQCSkin::GetInstance().m_fIgnoreFontColor)
        DrawTrackLine(hdc, m_rcItem, 1, SkinBackColor(u"scrollbar_bg", kNoColor));

    const int widening = m_fDragging ? Scale(kDragWideningUnits) : 0;
    PaintTrack(hdc, widening, SkinBackColor(u"scrollbar_bg_line", kTrackLine));
    PaintThumb(hdc, widening);
}

void ZQCScrollBar::PaintTrack(HDC hdc, int widening, COLORREF lineColor) const
{
    ZQCSkin& skin = ZQCSkin::GetInstance();
    RECT track = m_rcItem;
    track.left -= widening;
    if (skin.DrawWidget(hdc, u"scrollbar_bg", track)) return;

    DrawTrackLine(hdc, m_rcItem, 2, lineColor);
    DrawTrackLine(hdc, m_rcItem, 3, SkinBackColor(u"page", skin.m_fIgnoreFontColor ? kBlack : kWhite));
}

void ZQCScrollBar::PaintThumb(HDC hdc, int widening) const
{
    ZQCSkin& skin = ZQCSkin::GetInstance();
    const int u = GetUnit();
    RECT thumb = m_rcThumb.Inflated(-u, 0);
    thumb.left -= widening;
    if (skin.DrawWidget(hdc, u"scrollbar", thumb, m_fDragging ? WidgetState::Hover : WidgetState::Normal))
        return;
    if (skin.DrawImage(hdc, m_fDragging ? u"gundongtao01" : u"gundongtao", thumb)) return;

    const COLORREF color = m_fDragging ? kDraggedThumb : PlainColor::kAccent;
    const RECT body{m_rcThumb.left + u, m_rcThumb.top + u, m_rcThumb.left + 5 * u, m_rcThumb.bottom};
    FillRect(hdc, body, color);
    FillRect(hdc, body.Inflated(-u, u), color);
}

void ZQCScrollBar::OnLButtonDown(int x, int y)
{
    m_fPenDown = true;
    const RECT grip{m_rcThumb.left - kGrabPixelsToTheLeft, std::max(m_rcThumb.top - Scale(kGrabUnits), 0),
                    m_rcThumb.right, std::min(m_rcThumb.bottom + Scale(kGrabUnits), m_rcItem.bottom)};
    if (!IsEnabled() || !grip.Contains(x, y)) return;

    m_fDragging = true;
    m_nLastY = y;
}

void ZQCScrollBar::OnMouseMove(int /*x*/, int y)
{
    if (!IsEnabled() || !m_fDragging) return;

    const int height = m_rcItem.Height();
    const int travel = height - Scale(2) - m_rcThumb.Height();
    const int delta =
        std::min(Proportion(m_rcRange.Height() - height, y - m_nLastY, travel), m_nMax - m_nPos);
    m_nLastY = y;
    if (m_pParent) m_pParent->WndProc(WM_VSCROLL, static_cast<WPARAM>(delta), 0);
}

void ZQCScrollBar::OnLButtonUp(int /*x*/, int /*y*/)
{
    CancelPen();
}

void ZQCScrollBar::CancelPen()
{
    m_fDragging = false;
    m_fPenDown = false;
}
