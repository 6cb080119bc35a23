#pragma once

#include "platform/Types.h"

#include <optional>

/// Random bytes that are made at the first call and kept under `name` in the device's System folder,
/// readable by their owner only. Nothing when they can neither be read nor stored.
std::optional<Bytes> LoadOrCreateSecret(std::u16string_view name, size_t size);
