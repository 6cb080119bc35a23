#pragma once

#include "foundation/Charset.h"
#include "platform/Types.h"

#include <optional>
#include <string>

/// The XML text of a compiled WML deck, with the deck's strings as they are: in the character set that
/// GetWbxmlCharset gives. Nothing for one that is damaged, or far larger or deeper than a page.
std::optional<std::string> WbxmlToXml(ByteView body);
/// The character set that the deck names, if the browser reads it, else UTF-8.
Charset GetWbxmlCharset(ByteView body);
