/*
 * Breaks a text into lines and converts between positions in it and x coordinates. The constructor
 * calls MeasureFirstLine on the rest of the text until it reaches the end. LineOf decides which
 * line owns a position, and EndOf, and through it PositionAt, keep to that.
 */
#include "platform/controls/EditLines.h"

#include "platform/kernel/Utf16.h"

int MeasureFirstLine(std::u16string_view text, HFONT font, int width)
{
    const int firstCharacter = SplitsCharacter(text, 1) ? 2 : 1;
    // A line has no more characters than pixels, which keeps the cost of one line apart from the text's
    // length.
    const std::u16string_view candidate = TruncateText(text, std::max(width, firstCharacter));
    const std::u16string_view line = candidate.substr(0, candidate.find(u'\n'));
    // Taking at least one character lets the constructor's loop advance at any width; 0 is for an
    // empty text or one that starts with a line feed.
    return line.empty() ? 0 : std::max(font->CountFitting(line, width), firstCharacter);
}

EditLines::EditLines(std::u16string text, HFONT font, int width)
    : m_text(std::move(text)), m_positions(font->GetPositions(m_text))
{
    m_lines.clear();
    const int length = Count(m_text);
    for (int start = 0;;) {
        const int end = start + MeasureFirstLine(GetText({start, length}), font, width);
        m_lines.push_back({start, end});
        if (end == length) return;
        // A final line feed thus leaves an empty last line: one letter and a line feed give 0 to 1
        // and 2 to 2.
        start = m_text[end] == u'\n' ? end + 1 : end;
    }
}

std::u16string_view EditLines::GetText(TextRange range) const
{
    return std::u16string_view(m_text).substr(range.start, range.Length());
}

int EditLines::LineOf(int position) const
{
    const auto next = std::ranges::upper_bound(m_lines, position, {}, &TextRange::start);
    return static_cast<int>(next - m_lines.begin()) - 1;
}

int EditLines::EndOf(int line) const
{
    const int end = m_lines[line].end;
    return LineOf(end) == line ? end : Count(TruncateText(m_text, end - 1));
}

int EditLines::XOf(int line, int position) const
{
    const TextRange range = m_lines[line];
    return m_positions[std::clamp(position, range.start, range.end)] - m_positions[range.start];
}

int EditLines::PositionAt(int line, int x) const
{
    line = std::clamp(line, 0, GetCount() - 1);
    const int end = EndOf(line);
    int position = m_lines[line].start;
    // Passes a character once x reaches its middle, doubled to avoid halves: for one from 10 to
    // 20, an x of 14 stays before it and 15 goes past.
    while (position < end && XOf(line, position) + XOf(line, position + 1) <= 2 * x)
        position += SplitsCharacter(m_text, position + 1) ? 2 : 1;
    return position;
}
