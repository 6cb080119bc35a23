/*
 * Edits a text held as UTF-16 units together with its anchor and caret. Replace saves the whole
 * state before a change and Undo swaps it back, so text and selection return together. m_inserting
 * marks a run of insertions that share one saved state; SetText, MoveCaret and Undo end the run.
 */
#include "platform/controls/EditBuffer.h"

#include "platform/kernel/Utf16.h"

#include <utility>

std::u16string NormalizeLineBreaks(std::u16string_view text)
{
    std::u16string normal;
    normal.reserve(text.size());
    char16_t previous = 0;
    for (const char16_t unit : text) {
        // A CR is written as a line feed at once, so the LF right after it is dropped: CR LF LF
        // gives two line feeds.
        if (unit != u'\n' || previous != u'\r') normal += unit == u'\r' ? u'\n' : unit;
        previous = unit;
    }
    return normal;
}

void EditBuffer::SetText(std::u16string text)
{
    const int end = Count(text);
    m_state = {std::move(text), end, end};
    m_undo.reset();
    m_inserting = false;
}

TextRange EditBuffer::GetSelection() const
{
    return {std::min(m_state.anchor, m_state.caret), std::max(m_state.anchor, m_state.caret)};
}

std::u16string_view EditBuffer::GetSelectedText() const
{
    const TextRange selection = GetSelection();
    return std::u16string_view(m_state.text).substr(selection.start, selection.Length());
}

void EditBuffer::MoveCaret(int position, bool extend)
{
    m_state.caret = Count(TruncateText(m_state.text, position));
    if (!extend) m_state.anchor = m_state.caret;
    m_inserting = false;
}

int EditBuffer::Before(int position) const
{
    return Count(TruncateText(m_state.text, position - 1));
}

int EditBuffer::After(int position) const
{
    return std::min(position + (SplitsCharacter(m_state.text, position + 1) ? 2 : 1), Count(m_state.text));
}

void EditBuffer::Replace(TextRange range, std::u16string_view text)
{
    // The range's own units count as free: with a limit of 5, a text of 4 and a range of 2, there
    // is room for 3.
    text = TruncateText(text, m_limit - (Count(m_state.text) - range.Length()));
    if (text.empty() && range.IsEmpty()) return;

    // An insertion that continues a run keeps the state saved at its start; overwriting a
    // selection saves a new one.
    if (!m_inserting || !range.IsEmpty()) m_undo = m_state;
    m_state.text.replace(range.start, range.Length(), text);
    m_state.anchor = m_state.caret = range.start + Count(text);
    m_inserting = !text.empty();
}

void EditBuffer::Undo()
{
    if (m_undo) std::swap(m_state, *m_undo);
    m_inserting = false;
}
