#pragma once

// How the white space of a markup source shows. A stretch of it on one line is one blank. Sources break
// lines of Chinese and Japanese anywhere, so a stretch that holds a line break is nothing where wide East
// Asian characters stand on both sides of it, and one blank everywhere else. Between two links any white
// space is a blank, so that they stay apart; two links with none between them touch, as the source wrote
// them.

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
/// does. `partsLinks` when the characters belong to two links.
bool ShowsBlank(SourceGap gap, char32_t before, char32_t after, bool partsLinks = false);

/// The first and the last character of a text that is not empty.
char32_t FirstCharacter(std::u16string_view text);
char32_t LastCharacter(std::u16string_view text);

/// Where a word that the end of a piece may have cut begins: the letters and digits at the end of the text,
/// of a script that uses blanks. Chinese can be cut anywhere, and a word longer than a line is shown in
/// parts. A "$" at the end waits too, as the next piece may make it half of a "$$".
size_t FindCutWord(std::u16string_view text);

/// A deck's own escape: "$$" stands for one "$". Variables in its text are not filled in.
std::u16string UnescapeDollars(std::u16string_view text);
