#include "screens/stores/StoredText.h"

std::u16string TextOfField(ByteView field)
{
    std::u16string text = ByteReader(field).Utf16(field.size() / sizeof(char16_t));
    text.resize(std::min(text.find(u'\0'), text.size()));
    return text;
}

std::u16string ReadSizedText(ByteReader& reader)
{
    return TextOfField(reader.Take(reader.U32()));
}

void WriteSizedText(ByteWriter& writer, std::u16string_view text)
{
    writer.U32(static_cast<uint32_t>(text.size() * sizeof(char16_t)));
    writer.Utf16(text);
}
