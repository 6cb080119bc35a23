#pragma once

#include "platform/Types.h"

#include <optional>
#include <string>

/// The XML text of a compiled WML deck, with the deck's strings as they are: in UTF-8, or in the code page
/// when IsWbxmlInCodePage says so. Nothing for one that is damaged, or far larger or deeper than a page.
std::optional<std::string> WbxmlToXml(ByteView body);
/// Whether the deck names GB2312 or GBK as its character set.
bool IsWbxmlInCodePage(ByteView body);
