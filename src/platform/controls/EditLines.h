#pragma once

#include "platform/controls/EditBuffer.h"
#include "platform/gdi/Font.h"

/// A text set in lines, which end at a line feed or between any two characters. There is always a line,
/// and a line always takes a character, however narrow the width.
class EditLines {
public:
    EditLines() = default;
    /// Without a width, only line feeds end a line.
    EditLines(std::u16string text, HFONT font, std::optional<int> width);

    int GetCount() const { return Count(m_lines); }
    /// Less the line feed.
    TextRange GetRange(int line) const { return m_lines[line]; }
    std::u16string_view GetText(TextRange range) const;

    /// The place at which a line was wrapped belongs to the next line.
    int LineOf(int position) const;
    /// From the left edge of `line`, to which the position is confined.
    int XOf(int line, int position) const;
    /// The place of a line that is nearest to `x`. A line that does not exist means the first or the last.
    int PositionAt(int line, int x) const;

private:
    void Wrap(TextRange paragraph, std::optional<int> width);
    int After(int position) const;

    std::u16string m_text;
    std::vector<int> m_positions{0};
    std::vector<TextRange> m_lines{{}};
};
