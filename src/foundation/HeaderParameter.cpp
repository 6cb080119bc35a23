#include "foundation/HeaderParameter.h"

#include "foundation/Text.h"

#include <algorithm>

namespace {

/// Up to the semicolon that ends the parameter.
std::string_view TakeParameter(std::string_view text)
{
    bool isQuoted = false;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '"') isQuoted = !isQuoted;
        if (text[at] == ';' && !isQuoted) return text.substr(0, at);
    }
    return text;
}

std::string_view TrimBlanksAndTabs(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

} // namespace

std::optional<std::string> FindHeaderParameter(std::string_view header, std::string_view name)
{
    while (!header.empty()) {
        const std::string_view parameter = TakeParameter(header);
        header.remove_prefix(std::min(parameter.size() + 1, header.size()));
        const size_t equals = parameter.find('=');
        if (equals == parameter.npos) continue;

        std::string_view key = TrimBlanksAndTabs(parameter.substr(0, equals));
        // The last word names the parameter, for a server that left out the semicolon before it.
        key.remove_prefix(std::min(key.find_last_of(" \t") + 1, key.size()));
        if (!EqualsNoCase(key, name)) continue;

        std::string value(TrimBlanksAndTabs(parameter.substr(equals + 1)));
        std::erase(value, '"');
        // Only ASCII blanks: a name in the code page may end in a byte that is half of a character.
        return std::string(TrimBlanksAndTabs(value));
    }
    return std::nullopt;
}
