#include "platform/net/Guid.h"

#include "platform/kernel/Ascii.h"

namespace {

constexpr std::u16string_view kLayout = u"{........-....-....-....-............}";
constexpr char16_t kDigitPlace = u'.';

} // namespace

std::optional<GUID> CLSIDFromString(std::u16string_view text)
{
    if (text.size() != kLayout.size()) return std::nullopt;

    GUID guid;
    size_t digit = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (kLayout[i] != kDigitPlace) {
            if (text[i] != kLayout[i]) return std::nullopt;
            continue;
        }
        if (!IsHexDigit(text[i])) return std::nullopt;
        uint8_t& byte = guid.bytes[digit++ / 2];
        byte = static_cast<uint8_t>(byte << 4 | HexDigitValue(text[i]));
    }
    return guid;
}

std::u16string StringFromGUID2(const GUID& guid)
{
    constexpr std::u16string_view kDigits = u"0123456789ABCDEF";

    std::u16string text(kLayout);
    size_t digit = 0;
    for (char16_t& place : text) {
        if (place != kDigitPlace) continue;
        const uint8_t byte = guid.bytes[digit / 2];
        place = kDigits[digit++ % 2 == 0 ? byte >> 4 : byte & 0xF];
    }
    return text;
}
