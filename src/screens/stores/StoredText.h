#pragma once

// The form of text that several stores share: a 32-bit count of bytes, then UTF-16 without a terminator.

#include "foundation/ByteReader.h"
#include "foundation/ByteWriter.h"

/// The whole code units of a field, up to the first NUL.
std::u16string TextOfField(ByteView field);

std::u16string ReadSizedText(ByteReader& reader);
void WriteSizedText(ByteWriter& writer, std::u16string_view text);
