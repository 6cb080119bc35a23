#pragma once

// How the white space of a markup source shows. Between words of a script that uses blanks, any stretch of it
// is one blank. Sources break Chinese lines anywhere, so a line break beside a character of a script that is
// written without blanks is nothing; a blank that the author put there on one line stays.

#include <string>
#include <string_view>

/// White space of a source, in rising order: two stretches with nothing shown between them are one, the
/// larger.
enum class SourceGap { None, Blank, LineBreak };

/// A source text as it shows, and the white space at its ends.
struct MarkupWords {
    std::u16string words; ///< Neither starts nor ends with white space.
    SourceGap before = SourceGap::None;
    SourceGap after = SourceGap::None; ///< None when there are no words: all of it is before.
};

MarkupWords CollapseWhiteSpace(std::u16string_view text);

/// Whether a gap between two characters shows as a blank. `before` is 0 at the start of a line, where none
/// does.
bool ShowsBlank(SourceGap gap, char16_t before, char16_t after);

/// Where a word that the end of a piece may have cut begins: the letters and digits at the end of the text,
/// of a script that uses blanks. Chinese can be cut anywhere, and a word longer than a line is shown in
/// parts.
size_t FindCutWord(std::u16string_view text);
