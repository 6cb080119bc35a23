// EditControl: the keys and the pen.

#include "platform/controls/EditControl.h"
#include "platform/kernel/Utf16.h"

#include <utility>

namespace {

// The character that WM_CHAR carries for Ctrl and a letter: 1 for A, 26 for Z.
constexpr char16_t Ctrl(char letter)
{
    return static_cast<char16_t>(letter - 'A' + 1);
}

} // namespace

void EditControl::OnKeyDown(int key)
{
    const int caret = m_buffer.GetCaret();
    switch (key) {
    case VK_LEFT: MoveCaretSideways(m_buffer.Before(caret), GetSelection().start); break;
    case VK_RIGHT: MoveCaretSideways(m_buffer.After(caret), GetSelection().end); break;
    case VK_UP: MoveCaretByLines(-1); break;
    case VK_DOWN: MoveCaretByLines(1); break;
    case VK_HOME: MoveCaret(m_lines.GetRange(GetCaretLine()).start, IsShiftDown()); break;
    case VK_END: MoveCaret(m_lines.EndOf(GetCaretLine()), IsShiftDown()); break;
    case VK_DELETE: Delete(m_buffer.After(caret)); break;
    default: break;
    }
}

void EditControl::OnChar(char16_t unit)
{
    switch (unit) {
    case Ctrl('A'): SelectAll(); break;
    case Ctrl('C'): Copy(); break;
    case Ctrl('V'): Paste(); break;
    case Ctrl('X'): Cut(); break;
    case Ctrl('Z'): Undo(); break;
    case VK_BACK: Delete(m_buffer.Before(m_buffer.GetCaret())); break;
    case VK_RETURN: Insert(u"\n"); break;
    default: Type(unit); break;
    }
}

void EditControl::Type(char16_t unit)
{
    // Taking the waiting half out first drops one that is followed by anything but a low half: a
    // high half and then a plain letter insert only the letter. A low half with none waiting is
    // ignored.
    const char16_t waiting = std::exchange(m_highSurrogate, 0);
    if (!IsSurrogate(unit))
        Insert({&unit, 1});
    else if (unit < kFirstLowSurrogate)
        m_highSurrogate = unit;
    else if (waiting)
        Insert(std::u16string{waiting, unit});
}

/// Deletes the selection, or else from the caret to `towards`.
void EditControl::Delete(int towards)
{
    if (!GetSelection().IsEmpty()) return Clear();
    const int caret = m_buffer.GetCaret();
    // Backspace passes a place before the caret and Delete one after it, while a range needs its
    // smaller end first.
    Replace({std::min(caret, towards), std::max(caret, towards)}, {});
}

void EditControl::MoveCaret(int position, bool extend)
{
    m_buffer.MoveCaret(position, extend);
    m_column.reset();
    RevealCaret();
}

void EditControl::MoveCaretSideways(int position, int selectionEdge)
{
    // Without Shift a selection collapses to its edge: Left goes to its start and Right to its
    // end, wherever the caret is.
    const bool collapses = !IsShiftDown() && !GetSelection().IsEmpty();
    MoveCaret(collapses ? selectionEdge : position, IsShiftDown());
}

void EditControl::MoveCaretByLines(int lines)
{
    const int line = GetCaretLine();
    const int column = m_column.value_or(m_lines.XOf(line, m_buffer.GetCaret()));
    MoveCaret(m_lines.PositionAt(line + lines, column), IsShiftDown());
    // MoveCaret has just cleared the column, so it is put back for the next Up or Down. From x 80,
    // a short line may hold the caret at 30, yet a long line after it takes the caret back to
    // about 80.
    m_column = column;
}

void EditControl::OnPenDown(POINT point)
{
    SetFocus(Handle());
    SetCapture(Handle());
    if (GetMaxScroll().y > 0 && GetTrackRect().Contains(point.x, point.y)) {
        m_penUse = PenUse::Scrolling;
        OnPenMove(point);
    } else {
        m_penUse = PenUse::Selecting;
        MoveCaret(PositionAt(point), IsShiftDown());
    }
}

void EditControl::OnPenMove(POINT point)
{
    if (m_penUse == PenUse::Selecting) MoveCaret(PositionAt(point), true);
    if (m_penUse != PenUse::Scrolling) return;

    // The middle of the thumb follows the pen.
    const RECT track = GetTrackRect();
    const int thumbHeight = GetThumbRect().Height();
    // At least 1, since a thumb as high as the track would make the division below one by 0.
    const int travel = std::max(track.Height() - thumbHeight, 1);
    const int64_t along = std::clamp(point.y - track.top - thumbHeight / 2, 0, travel);
    // With a track of 100, a thumb of 20 and a greatest scroll of 400, a pen 50 below the track's
    // top gives 40 of 80, thus 200.
    ScrollTo({0, static_cast<int>(along * GetMaxScroll().y / travel)});
}
