/*
 * Breaks one string into lines and finds those lines again by row, by character or by point.
 * Measure has to come first, as it sets the line height that LayoutText gives each piece;
 * LayoutText then makes a single piece or leaves the work to WrapText. The pieces and the run's
 * own rectangle are in the parent's coordinates, and GetPageShift leads from there to the page's.
 * The lookups search by halves, so the pieces must stay in the order of both the rows and the
 * text.
 */
#include "controls/text/CtrlTextEx.h"

#include "foundation/Options.h"
#include "foundation/Scale.h"
#include "platform/window/Keys.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/Geometry.h"

namespace {

/// Blanks that would look like an indent at the start of a wrapped line: the break stands in their place.
bool IsDroppedAtBreak(char16_t c)
{
    return c == u' ' || c == u'\x14' || c == u'\xA0' || c == u'\x3000';
}

/// A text that needs no wrapping goes to the right unless it is told otherwise.
int SingleLineAlign(int align)
{
    if (align & Align::Left) return Align::Left;
    return align & Align::Centre ? Align::Centre : Align::Right;
}

} // namespace

ZQCCtrlTextEx::ZQCCtrlTextEx(std::u16string_view text)
    : ZQCObject(ObjectType::CtrlTextEx, ControlKind::Text), m_strText(text)
{
    m_fInteractive = false;
    m_nFootprint += sizeof(ZQCCtrlTextEx) - sizeof(ZQCObject) + m_strText.capacity() * sizeof(char16_t);
}

void ZQCCtrlTextEx::SetText(std::u16string text)
{
    const size_t before = m_strText.capacity();
    m_strText = std::move(text);
    // The sizes are unsigned, so a smaller capacity wraps round and the cast turns it back into a
    // negative change: from 40 to 15 characters gives -50 bytes.
    AddFootprint(static_cast<ptrdiff_t>((m_strText.capacity() - before) * sizeof(char16_t)));
    m_nTextWidth = 0;
    DeleteLinePieces();
    ClearMatches();
    SetSelRange({});
    // Comes last, because the parent may lay the run out at once and must find neither the old
    // width nor the old pieces.
    if (m_fReCalc && m_pParent) m_pParent->AdjustPos(this);
}

std::u16string_view ZQCCtrlTextEx::TextOf(Range range) const
{
    return std::u16string_view(m_strText).substr(range.start, range.Length());
}

HFONT ZQCCtrlTextEx::GetFont() const
{
    const int style = (m_fBold ? kFontBold : kFontPlain) | (m_fUnderline ? kFontUnderline : kFontPlain);
    return ZQCFontMgr::GetInstance().GetFont(m_nFontCode, style);
}

int ZQCCtrlTextEx::GetLinkMargin() const
{
    return m_fLink ? Scale(1) : 0;
}

int ZQCCtrlTextEx::GetTextWidth()
{
    if (m_nTextWidth == 0) m_nTextWidth = GetFont()->GetWidth(m_strText);
    return m_nTextWidth;
}

int ZQCCtrlTextEx::GetBlankWidth() const
{
    return GetFont()->GetWidth(u" ");
}

SIZE ZQCCtrlTextEx::Measure()
{
    m_nTextHeight = GetFont()->GetMetrics().LineHeight();
    return {GetTextWidth() + 2 * GetLinkMargin(), m_nTextHeight};
}

void ZQCCtrlTextEx::ClearReCalc()
{
    // GetFont looks the font up on each call but the width is kept, so a changed font needs it
    // measured again.
    m_nTextWidth = 0;
    ZQCObject::ClearReCalc();
}

void ZQCCtrlTextEx::LayoutText(int align)
{
    const size_t before = m_vecPieces.capacity();
    DeleteLinePieces();
    const int width = GetTextWidth() + 2 * GetLinkMargin();
    // An empty link can be wider than its room by its margins alone. It takes the other branch, so
    // there is a last piece to read below in either case.
    if (width > m_rcItem.Width() && !m_strText.empty()) {
        WrapText(align);
    } else {
        const int left = AlignedLeft(m_rcItem.left, m_rcItem.Width(), width, SingleLineAlign(align));
        m_vecPieces.push_back({Whole(), RECT::At(left, m_rcItem.top, width, m_nTextHeight)});
    }

    const RECT& last = m_vecPieces.back().rect;
    m_rcItem = {last.left, m_rcItem.top, last.right, last.bottom};
    // Also on the layout thread, which holds the LayoutLock as every change of a footprint does.
    AddFootprint(static_cast<ptrdiff_t>((m_vecPieces.capacity() - before) * sizeof(Piece)));
}

void ZQCCtrlTextEx::WrapText(int align)
{
    // Has one entry more than the text: a character's width is the difference to the next entry,
    // and the last entry is the width of the whole.
    const std::vector<int> positions = GetFont()->GetPositions(m_strText);
    const int length = Count(m_strText);
    const int margins = 2 * GetLinkMargin();
    int next = 0;

    const auto fillLine = [&](const RECT& room) {
        // A line that is all the run's own takes a character however wide it is, or the text would never end.
        int available = room.Width() - margins;
        // Only a first line that starts to the right of m_nWrapLeft may stay empty for want of
        // room. `next` equals `length` when the loop below has dropped the last blanks; there is
        // no further entry to read then, and the piece is empty.
        if (room.left <= m_nWrapLeft && next < length)
            available = std::max(available, positions[next + 1] - positions[next]);

        const Range range{next, next + CountCharsInWidth(positions, next, length, available)};
        const int width = positions[range.end] - positions[range.start] + margins;
        next = range.end;
        const int left = AlignedLeft(room.left, room.Width(), width, align);
        return Piece{range, RECT::At(left, room.top, width, m_nTextHeight)};
    };

    // A line or two more than the text's width needs, for the room that each break leaves unused. Every
    // line holds a character at least, so a column narrower than one never needs more lines than that.
    const int lineRoom = m_nWrapRight - m_nWrapLeft - margins;
    m_vecPieces.reserve(std::min(length, 2 + positions.back() / std::max(1, lineRoom)));
    const Piece first = fillLine(m_rcItem);
    // When it is left out, `next` is still 0 and the loop starts the text on the line below.
    if (!first.range.IsEmpty()) m_vecPieces.push_back(first);

    const int pitch = m_nTextHeight + ZQCOptions::GetInstance().m_nParaSpace;
    for (int top = m_rcItem.top + pitch; next < length; top += pitch) {
        // The dropped blanks belong to no piece, so the ranges can have gaps: "hello world" broken
        // at its blank gives 0-5 and 6-11.
        while (next < length && IsDroppedAtBreak(m_strText[next]))
            ++next;
        m_vecPieces.push_back(fillLine({m_nWrapLeft, top, m_nWrapRight, top + m_nTextHeight}));
    }
    // The pieces stay as long as the page, and a long page holds them by the ten thousand.
    m_vecPieces.shrink_to_fit();
}

void ZQCCtrlTextEx::SetItemRect(int x, int y, int width, int height)
{
    const RECT rect = RECT::At(x, y, width, height);
    if (!m_vecPieces.empty()) m_vecPieces.back().rect = rect;

    if (m_vecPieces.size() <= 1)
        m_rcItem = rect;
    else
        m_rcItem.bottom = std::max(m_rcItem.bottom, rect.bottom);
}

void ZQCCtrlTextEx::Move(int x, int y, int width, int height)
{
    // Uses the run's old corner, so it must come before m_rcItem changes. After wrapping, that
    // corner's left is the last piece's, not the first's.
    for (Piece& piece : m_vecPieces)
        piece.rect = piece.rect.Offset(x - m_rcItem.left, y - m_rcItem.top);
    m_rcItem = RECT::At(x, y, width, height);
}

std::vector<ZQCCtrlTextEx::Piece> ZQCCtrlTextEx::GetLines() const
{
    return m_vecPieces.empty() ? std::vector<Piece>{{Whole(), m_rcItem}} : m_vecPieces;
}

std::vector<ZQCCtrlTextEx::Piece> ZQCCtrlTextEx::GetLinesBetween(int top, int bottom) const
{
    const Piece only{Whole(), m_rcItem};
    const std::span<const Piece> lines = m_vecPieces.empty() ? std::span(&only, 1) : std::span(m_vecPieces);
    // Lines at 0-20, 24-44 and 48-68 give the first two for the rows 20 to 24.
    const auto first = std::partition_point(lines.begin(), lines.end(),
                                            [&](const Piece& line) { return line.rect.bottom < top; });
    const auto end =
        std::partition_point(first, lines.end(), [&](const Piece& line) { return line.rect.top <= bottom; });
    return {first, end};
}

std::vector<ZQCCtrlTextEx::Piece> ZQCCtrlTextEx::GetLinesInView() const
{
    const std::optional<RECT> view = GetViewRect();
    if (!view || view->IsEmpty()) return GetLines();

    const int shift = GetPageShift().y;
    // The 1 leaves out a line whose bottom edge just meets the top of the view.
    return GetLinesBetween(view->top + 1 - shift, view->bottom - shift);
}

POINT ZQCCtrlTextEx::GetPageShift() const
{
    return m_pParent ? m_pParent->LocalToRoot({}) : POINT{};
}

RECT ZQCCtrlTextEx::GetTextRect(const Piece& line, POINT shift) const
{
    return line.rect.Offset(shift.x, shift.y).Inflated(-GetLinkMargin(), 0);
}

std::optional<int> ZQCCtrlTextEx::GetFirstVisibleChar() const
{
    const std::vector<Piece> lines = GetLinesInView();
    if (lines.empty()) return std::nullopt;
    return lines.front().range.start;
}

RECT ZQCCtrlTextEx::GetCharRect(int index) const
{
    // A blank dropped at a break gets the line after it: with pieces 0-5 and 6-11, character 5 is
    // found in the second.
    const auto piece =
        std::ranges::partition_point(m_vecPieces, [&](const Piece& line) { return line.range.end <= index; });
    if (piece == m_vecPieces.end()) return GetAbsRect();

    const POINT shift = GetPageShift();
    return piece->rect.Offset(shift.x, shift.y);
}

bool ZQCCtrlTextEx::HitTest(int x, int y) const
{
    // Tests the lines and not m_rcItem, which after wrapping has only the last line's left and
    // right edges.
    return CanFocus() && std::ranges::any_of(GetLinesBetween(y, y),
                                             [&](const Piece& line) { return line.rect.Contains(x, y); });
}

void ZQCCtrlTextEx::OnLButtonUp(int x, int y)
{
    m_fPenDown = false;
    if (HitTest(x, y)) ReportActivation();
}

bool ZQCCtrlTextEx::OnKeyUp(int key)
{
    if (key != VK_RETURN || !IsEnabled() || !HasFocus()) return false;
    ReportActivation();
    return true;
}
