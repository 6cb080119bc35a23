#include "foundation/ByteReader.h"

#include <bit>
#include <cstring>

std::u16string ByteReader::Utf16(size_t units)
{
    if (units > Remaining() / sizeof(char16_t)) {
        Fail();
        return {};
    }
    const ByteView bytes = Take(units * sizeof(char16_t));
    std::u16string text(units, u'\0');
    if (units == 0) return text;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(text.data(), bytes.data(), bytes.size());
    } else {
        for (size_t i = 0; i < units; ++i)
            text[i] = static_cast<char16_t>(std::to_integer<unsigned>(bytes[2 * i]) |
                                            std::to_integer<unsigned>(bytes[2 * i + 1]) << 8);
    }
    return text;
}
