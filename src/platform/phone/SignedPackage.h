#pragma once

#include "platform/Types.h"

#include <optional>

/// An update is its content followed by the 64-byte Ed25519 signature of that content. Gives the
/// content when the update key of device.ini signed it; nothing otherwise, or without a key.
std::optional<ByteView> VerifySignedPackage(ByteView package);
