#include "controls/text/CtrlTextEx.h"
#include "foundation/Options.h"
#include "ui/Geometry.h"

namespace {

using Range = ZQCCtrlTextEx::Range;

constexpr std::u16string_view kLineBreak = u"\r\n";

/// The rows of the page from which GetSelText has collected text.
struct Band {
    int top = 0;
    int bottom = 0;
};

std::optional<Band> g_selLine;

/// Whether text from `rect` starts a new line of the collected selection.
bool StartsSelLine(const RECT& rect)
{
    const int middle = rect.Centre().y;
    if (!g_selLine || (g_selLine->top < middle && middle < g_selLine->bottom)) {
        g_selLine = {rect.top, rect.bottom};
        return false;
    }
    g_selLine = {std::min(g_selLine->top, rect.top), std::max(g_selLine->bottom, rect.bottom)};
    return true;
}

/// The rectangle being dragged in the nearest container that has one, with its corners in order.
std::optional<RECT> FindDrag(const ZQCObject* object)
{
    for (; object; object = object->GetParent()) {
        if (const std::optional<RECT> drag = object->GetSelRect()) return Normalised(*drag);
    }
    return std::nullopt;
}

/// The characters of a line that a drag selects. A selection reads like text: from the drag's left edge on
/// its first line, through the lines between, to its right edge on its last.
Range SelectInLine(const Font& font, std::u16string_view text, const RECT& line, const RECT& drag)
{
    const Range whole{0, Count(text)};
    if (drag.top <= line.top && line.bottom <= drag.bottom) return whole;

    const bool isFirst = line.top <= drag.top && drag.top <= line.bottom;
    const bool isLast = line.top <= drag.bottom && drag.bottom <= line.bottom;
    const bool runsOn = isFirst && !isLast;
    const bool runsIn = isLast && !isFirst;

    // Not RECT::Intersects: a drag that is quite level or upright has no area, yet it selects.
    const bool overlaps =
        drag.left < line.right && line.left < drag.right && drag.top < line.bottom && line.top < drag.bottom;
    if (!overlaps)
        return (runsOn && line.left >= drag.right) || (runsIn && line.right <= drag.left) ? whole : Range{};

    const int start = drag.left > line.left ? font.CountFitting(text, drag.left - line.left) : 0;
    if (runsOn || drag.right >= line.right) return {runsIn ? 0 : start, whole.end};

    const int covered = font.CountFitting(text.substr(start), drag.right - std::max(drag.left, line.left));
    return {runsIn ? 0 : start, start + covered};
}

} // namespace

void ResetSelTextLine()
{
    g_selLine.reset();
}

void ZQCCtrlTextEx::SetSelRange(Range range)
{
    m_fSelected = range.start >= 0 && !range.IsEmpty();
    m_selection = m_fSelected ? range : Range{};
}

void ZQCCtrlTextEx::UpdateSelection(POINT shift)
{
    SetSelRange({});
    if (!ZQCOptions::GetInstance().m_bSelectMode) return;
    const std::optional<RECT> drag = FindDrag(this);
    if (!drag) return;

    for (const Piece& line : GetLinesBetween(drag->top - shift.y, drag->bottom - shift.y)) {
        const Range part = SelectInLine(*GetFont(), TextOf(line.range), GetTextRect(line, shift), *drag);
        if (part.IsEmpty()) continue;
        SetSelRange(
            {m_fSelected ? m_selection.start : line.range.start + part.start, line.range.start + part.end});
    }
}

/// The word space that parts the run from the text before it on its line.
void ZQCCtrlTextEx::AppendBlank(std::u16string& text) const
{
    if (m_fBlankBefore && !text.empty() && !text.ends_with(kLineBreak)) text += u' ';
}

void ZQCCtrlTextEx::GetSelText(std::u16string& text) const
{
    if (!m_fSelected) return;

    const RECT rect = GetAbsRect();
    for (const Piece& line : GetLines()) {
        const Range part = m_selection.Within(line.range);
        if (part.IsEmpty()) continue;
        if (StartsSelLine(rect))
            text += kLineBreak;
        else if (part.start == 0)
            AppendBlank(text);
        text += TextOf(part);
    }
}

void ZQCCtrlTextEx::AppendText(std::u16string& text, bool visibleOnly) const
{
    std::vector<Piece> lines = GetLines();
    if (visibleOnly) {
        const RECT parent = m_pParent ? m_pParent->GetAbsRect() : RECT{};
        if (parent.IsEmpty()) return;

        const RECT view = GetViewRect().value_or(RECT{});
        const POINT shift = GetPageShift();
        std::erase_if(lines, [&](const Piece& line) {
            const RECT rect = GetTextRect(line, shift);
            return rect.top < std::max(view.top, parent.top) || rect.top > view.bottom ||
                   rect.bottom > parent.bottom;
        });
    }

    if (!lines.empty() && !text.empty() && !IsHidden()) {
        if (!m_fInline)
            text += kLineBreak;
        else if (lines.front().range.start == 0)
            AppendBlank(text);
    }
    for (const Piece& line : lines)
        text += TextOf(line.range);
}
