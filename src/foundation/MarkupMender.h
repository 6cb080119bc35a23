#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Mends, as lenient readers of markup do, the characters at which a strict XML parser would give up the rest
/// of a page: an `&` that starts no reference is the text `&`, a `<` that starts no markup the text `<`, and
/// a control character, U+FFFE and U+FFFF are dropped, whether written or as a reference. Text and attribute
/// values are mended; sections, instructions and the doctype pass as they are, less the control characters.
/// A comment runs from `<!--` to the next `-->` whatever it holds, its dashes parted so that none of them
/// ends it early, and a `<!` that starts neither a comment, a section nor the doctype is the text `<!`.
/// A document in UTF-16 passes untouched.
class MarkupMender {
public:
    /// The mended text of what has come so far, less an end that only the next piece can decide.
    std::string Mend(std::string_view piece, bool isLast);

private:
    enum class State { Text, Tag, Quoted, Comment, Section, Instruction, Declaration };

    /// Where the state has the next byte to look at, from `at`; the bytes before it pass as they are.
    size_t FindDecisive(std::string_view text, size_t at) const;
    void Pass(std::string_view bytes, std::string& out);
    /// Each returns the bytes of `text` from `at` that it has taken, or nothing while it needs more of them.
    std::optional<size_t> MendCharacter(std::string_view text, size_t at, bool isLast, std::string& out);
    std::optional<size_t> MendMarkupStart(std::string_view text, size_t at, bool isLast, std::string& out);
    size_t MendDashes(std::string_view text, size_t at, std::string& out);
    void PassMarkup(char byte, std::string& out);
    void Enter(State state);

    std::optional<bool> m_isUtf16;
    State m_state = State::Text;
    char m_quote = 0;
    int m_brackets = 0;   ///< Of a declaration's internal subset.
    size_t m_dashes = 0;  ///< Of a comment, waiting for the byte that decides them.
    std::string m_recent; ///< The last bytes of a section or instruction, to find its end.
    std::string m_held;
};
