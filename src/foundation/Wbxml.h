#pragma once

#include "platform/Types.h"

#include <optional>
#include <string>

/// The XML text of a compiled WML deck. Nothing for one that is damaged, or far larger or deeper than a page.
std::optional<std::string> WbxmlToXml(ByteView body);
