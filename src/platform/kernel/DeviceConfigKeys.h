#pragma once

// Which sections and keys device.ini may hold, and how their values are written.

#include "platform/kernel/Registry.h"

/// Each returns what is wrong, or nothing.
std::optional<std::string> CheckConfigSection(std::string_view name, std::string_view label);
std::optional<std::string> CheckConfigEntry(std::string_view section, std::string_view key,
                                            std::string_view value);

/// Decimal, or hexadecimal behind "0x".
std::optional<uint32_t> ParseConfigNumber(std::string_view value);

/// "yes", "true" or "1"; "no", "false" or "0".
std::optional<bool> ParseConfigFlag(std::string_view value);

/// Two hexadecimal digits a byte.
std::optional<Bytes> ParseConfigBytes(std::string_view value);

/// A number behind "dword:", else text.
std::optional<RegistryValue> ParseConfigRegistryValue(std::string_view value);
