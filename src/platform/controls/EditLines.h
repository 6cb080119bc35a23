#pragma once

#include "platform/controls/EditBuffer.h"
#include "platform/gdi/Font.h"

/// How much of a text goes on its first line, which ends before a line feed or between any two characters.
/// However narrow the width, the line takes a character.
int MeasureFirstLine(std::u16string_view text, HFONT font, int width);

/// A text set in such lines. There is always one.
class EditLines {
public:
    EditLines() = default;
    EditLines(std::u16string text, HFONT font, int width);

    int GetCount() const { return Count(m_lines); }
    /// Less the line feed.
    TextRange GetRange(int line) const { return m_lines[line]; }
    std::u16string_view GetText(TextRange range) const;

    /// The place at which a line was wrapped belongs to the next line.
    int LineOf(int position) const;
    /// The last place that belongs to a line.
    int EndOf(int line) const;
    /// From the left edge of `line`, to which the position is confined.
    int XOf(int line, int position) const;
    /// The place of a line that is nearest to `x`. A line that does not exist means the first or the last.
    int PositionAt(int line, int x) const;

private:
    std::u16string m_text;
    std::vector<int> m_positions{0};
    std::vector<TextRange> m_lines{TextRange{}};
};
