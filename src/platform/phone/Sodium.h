#pragma once

// libsodium, and the bytes as it wants them. For the platform layer's own sources.

#include "platform/Types.h"

#include <sodium.h>

inline const unsigned char* SodiumInput(ByteView bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

inline unsigned char* SodiumOutput(std::span<std::byte> bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}
