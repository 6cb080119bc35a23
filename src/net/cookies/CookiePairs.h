#pragma once

#include "foundation/Text.h"

#include <utility>
#include <vector>

/// The name=value pieces of a Cookie or Set-Cookie text of either width, as they are written. Pieces without
/// "=" and the attributes path, domain and expires are left out.
template <typename Text>
std::vector<std::pair<Text, Text>> SplitCookiePairs(Text text)
{
    constexpr std::string_view kAttributes[] = {"path", "domain", "expires"};

    std::vector<std::pair<Text, Text>> pairs;
    while (!text.empty()) {
        const Text piece = text.substr(0, text.find(';'));
        text.remove_prefix(std::min(piece.size() + 1, text.size()));

        const size_t equals = piece.find('=');
        if (equals == Text::npos) continue;
        const auto isNamed = [name = Trimmed(piece.substr(0, equals))](std::string_view attribute) {
            return std::ranges::equal(name, attribute, IsSameNoCase);
        };
        if (std::ranges::none_of(kAttributes, isNamed))
            pairs.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
    }
    return pairs;
}

/// "a=1;b=2" from a map of names to values.
template <typename Map>
typename Map::mapped_type JoinCookiePairs(const Map& cookies)
{
    typename Map::mapped_type text;
    for (const auto& [name, value] : cookies) {
        if (!text.empty()) text += ';';
        text.append(name).append(1, '=').append(value);
    }
    return text;
}
