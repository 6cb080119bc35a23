#pragma once

#include "platform/Types.h"

#include <limits>
#include <optional>

/// The code units from `start` up to `end`.
struct TextRange {
    int start = 0;
    int end = 0;

    int Length() const { return end - start; }
    bool IsEmpty() const { return end <= start; }
    bool operator==(const TextRange&) const = default;
};

/// With every CR LF and every lone CR turned into a line feed.
std::u16string NormalizeLineBreaks(std::u16string_view text);

/// The text of an edit control, with its selection and one step of undo. The selection reaches from the
/// anchor to the caret, and neither ever stands inside a surrogate pair.
class EditBuffer {
public:
    const std::u16string& GetText() const { return m_state.text; }
    /// Ignores the limit, puts the caret at the end and leaves nothing to undo.
    void SetText(std::u16string text);

    /// How long Replace may make the text. 0 or less lifts the limit.
    void SetLimit(int length) { m_limit = length > 0 ? length : kNoLimit; }

    int GetCaret() const { return m_state.caret; }
    TextRange GetSelection() const;
    std::u16string_view GetSelectedText() const;
    /// With `extend` the anchor stays where it is.
    void MoveCaret(int position, bool extend);

    /// The places one character away, within the text.
    int Before(int position) const;
    int After(int position) const;

    /// Puts as much of `text` as the limit allows in place of `range`. Insertions that follow one another
    /// are undone together.
    void Replace(TextRange range, std::u16string_view text);

    bool CanUndo() const { return m_undo.has_value(); }
    /// A second undo takes back the first.
    void Undo();

private:
    static constexpr int kNoLimit = std::numeric_limits<int>::max();

    struct State {
        std::u16string text;
        int anchor = 0;
        int caret = 0;
    };

    State m_state;
    std::optional<State> m_undo;
    int m_limit = kNoLimit;
    bool m_inserting = false;
};
