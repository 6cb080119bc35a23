#pragma once

// Seals secrets with an authenticated cipher. The key is random, made at first use and kept in the
// root, readable by its owner only.

#include "platform/Types.h"

#include <optional>

/// Nothing when the key can neither be read nor made.
std::optional<Bytes> CryptProtectData(ByteView plain);

/// Nothing for data that was changed, or sealed with another key.
std::optional<Bytes> CryptUnprotectData(ByteView sealed);
