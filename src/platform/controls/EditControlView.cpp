// EditControl: where its text lies, how it scrolls and how it is painted.

#include "platform/controls/EditControl.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/system/Look.h"
#include "platform/window/Caret.h"
#include "platform/window/WindowDC.h"

namespace {

// In units.
constexpr int kBorderPadding = 3;
constexpr int kTrackWidth = 7;
constexpr int kLeastThumbHeight = 10;

constexpr uint8_t kThumbOpacity = 110;
constexpr int kMidBrightness = 128;
constexpr int kLeastContrast = 64;

// The weights add up to 1000, so the result runs from 0 for black to 255 for white.
int Brightness(COLORREF color)
{
    return (299 * GetRValue(color) + 587 * GetGValue(color) + 114 * GetBValue(color)) / 1000;
}

COLORREF ReadableOn(COLORREF background, COLORREF wanted)
{
    const int behind = Brightness(background);
    // On white, 255, a colour of brightness 200 is only 55 away and gives way to black. kNoColor
    // is ruled out before a brightness is taken from it.
    if (wanted != kNoColor && std::abs(Brightness(wanted) - behind) >= kLeastContrast) return wanted;
    return behind < kMidBrightness ? kWhite : kBlack;
}

/// How far a view must move for something at `start` to `end` to lie between `viewStart` and `viewEnd`.
int DistanceToShow(int start, int end, int viewStart, int viewEnd)
{
    // Positive moves on, negative moves back. In a view of 0 to 100, 120 to 130 gives 30 and -20
    // to -10 gives -20. Something longer than the view shows its start: 50 to 200 gives 50.
    return std::min(std::max(end - viewEnd, 0), start - viewStart);
}

} // namespace

// Geometry

/// Leaves room at the right for the caret, and holds whole lines, so that scrolling to the caret cuts none.
RECT EditControl::GetTextRect() const
{
    const int padding = Has(WS_BORDER) ? Units(kBorderPadding) : 0;
    RECT rect = GetClientRect(Handle()).Inflated(-padding - Units(1), -padding);
    if (Has(WS_VSCROLL)) rect.right = GetTrackRect().left;

    const int line = GetLineHeight();
    // A height of 50 with lines of 16 gives 48, and a height too low for one line still gets one.
    // Without ES_MULTILINE the line is centred instead.
    if (Has(ES_MULTILINE))
        return RECT::At(rect.left, rect.top, rect.Width(), std::max(rect.Height() / line, 1) * line);
    return RECT::At(rect.left, rect.top + (rect.Height() - line) / 2, rect.Width(), line);
}

RECT EditControl::GetTrackRect() const
{
    if (!Has(WS_VSCROLL)) return {};
    RECT track = GetClientRect(Handle()).Inflated(0, -Units(1));
    track.left = track.right - Units(kTrackWidth);
    return track;
}

RECT EditControl::GetThumbRect() const
{
    const int range = GetMaxScroll().y;
    // Nothing to scroll means no thumb, and keeps the division by range below from being one by 0.
    if (range == 0 || !Has(WS_VSCROLL)) return {};

    const RECT track = GetTrackRect();
    // The share of all lines that is in view: 48 of 192 on a track of 100 gives 25, before the
    // least height is applied.
    const int share = track.Height() * GetTextRect().Height() / (GetLineCount() * GetLineHeight());
    const int height = std::min(std::max(share, Units(kLeastThumbHeight)), track.Height());
    // The thumb moves only over what its own height leaves free of the track, so the greatest
    // scroll puts its foot at the track's end.
    const auto top = static_cast<int>(int64_t{track.Height() - height} * m_scroll.y / range);
    return RECT::At(track.left, track.top + top, track.Width(), height).Inflated(-Units(2), 0);
}

int EditControl::GetLineHeight() const
{
    // At least 1, as other methods divide by it.
    return std::max(m_font->GetMetrics().LineHeight(), 1);
}

POINT EditControl::GetMaxScroll() const
{
    const RECT view = GetTextRect();
    const int line = GetCaretLine();
    // The sideways limit follows the caret's line, not the longest one.
    const int width = m_lines.XOf(line, m_lines.GetRange(line).end);
    return {std::max(width - view.Width(), 0), std::max(GetLineCount() * GetLineHeight() - view.Height(), 0)};
}

int EditControl::PositionAt(POINT point) const
{
    const RECT view = GetTextRect();
    // From window to text coordinates. A point above or below the text can yield a line that does
    // not exist, which EditLines confines to the first or the last.
    const int y = point.y - view.top + m_scroll.y;
    return m_lines.PositionAt(y / GetLineHeight(), point.x - view.left + m_scroll.x);
}

RECT EditControl::GetRangeRect(int line, TextRange range) const
{
    const RECT view = GetTextRect();
    const int top = line * GetLineHeight();
    const RECT rect{m_lines.XOf(line, range.start), top, m_lines.XOf(line, range.end), top + GetLineHeight()};
    return rect.Offset(view.left - m_scroll.x, view.top - m_scroll.y);
}

/// Without a width.
RECT EditControl::GetCaretRect() const
{
    return GetRangeRect(GetCaretLine(), {m_buffer.GetCaret(), m_buffer.GetCaret()});
}

// Scrolling

void EditControl::Reflow()
{
    std::u16string shown = m_buffer.GetText();
    // Both replacements keep the number of code units, so a position in m_lines is the same place
    // in m_buffer.
    if (Has(ES_PASSWORD)) shown.assign(shown.size(), u'*');
    if (!Has(ES_MULTILINE)) std::ranges::replace(shown, u'\n', u' ');

    const int width = Has(ES_MULTILINE) ? GetTextRect().Width() : std::numeric_limits<int>::max();
    m_lines = EditLines(std::move(shown), m_font, width);
    RevealCaret();
}

void EditControl::RevealCaret()
{
    const RECT view = GetTextRect();
    const RECT caret = GetCaretRect();
    // The caret's rectangle already has the current scroll taken off, so the distance is a change
    // to add to it.
    ScrollTo({m_scroll.x + DistanceToShow(caret.left, caret.right, view.left, view.right),
              m_scroll.y + DistanceToShow(caret.top, caret.bottom, view.top, view.bottom)});
}

void EditControl::ScrollTo(POINT offset)
{
    const POINT most = GetMaxScroll();
    // Also pulls the view back when the text has become shorter than the old offset allows.
    m_scroll = {std::clamp(offset.x, 0, most.x), std::clamp(offset.y, 0, most.y)};
    PlaceCaret();
    InvalidateRect(Handle());
}

void EditControl::PlaceCaret() const
{
    if (GetFocus() != Handle()) return;
    RECT caret = GetCaretRect();
    if (GetSelection().IsEmpty()) caret.right += Units(1);
    SetCaret(Handle(), caret);
}

// Painting

void EditControl::Paint() const
{
    auto background = static_cast<COLORREF>(SendMessage(GetParent(Handle()), WM_CTLCOLOREDIT));
    if (background == kNoColor) background = kWhite;
    const COLORREF color = ReadableOn(background, m_textColor);

    const WindowDC hdc(Handle());
    FillRect(hdc, GetClientRect(Handle()), background);
    if (Has(WS_BORDER)) Rectangle(hdc, GetClientRect(Handle()), {SystemLook::kMenuFrame, Units(1)});
    BlendRect(hdc, GetThumbRect(), color, kThumbOpacity);

    const RECT view = GetTextRect();
    const ClipScope clip(hdc, view);
    const int last = std::min((m_scroll.y + view.Height()) / GetLineHeight(), GetLineCount() - 1);
    for (int line = m_scroll.y / GetLineHeight(); line <= last; ++line)
        PaintLine(hdc, line, color);
}

void EditControl::PaintLine(HDC hdc, int line, COLORREF color) const
{
    const auto paint = [&](TextRange part, COLORREF textColor) {
        if (part.IsEmpty()) return;
        const RECT rect = GetRangeRect(line, part);
        const FontScope font(hdc, m_font, textColor);
        ExtTextOut(hdc, rect.left, rect.top, m_lines.GetText(part));
    };

    const TextRange whole = m_lines.GetRange(line);
    // The part of the selection on this line: 15 to 40 on a line of 10 to 20 gives 15 to 20. If
    // they do not meet, the end comes out at or before the start, which counts as empty.
    const TextRange selected{std::max(GetSelection().start, whole.start),
                             std::min(GetSelection().end, whole.end)};
    if (selected.IsEmpty()) return paint(whole, color);

    FillRect(hdc, GetRangeRect(line, selected), SystemLook::kHighlight);
    paint({whole.start, selected.start}, color);
    paint(selected, SystemLook::kHighlightText);
    paint({selected.end, whole.end}, color);
}
