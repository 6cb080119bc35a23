#include "foundation/ByteReader.h"

std::u16string ByteReader::Utf16(size_t units)
{
    if (units > Remaining() / sizeof(char16_t)) {
        Fail();
        return {};
    }
    std::u16string text(units, u'\0');
    for (char16_t& unit : text)
        unit = U16();
    return text;
}
