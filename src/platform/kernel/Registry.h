#pragma once

// The machine's registry (HKEY_LOCAL_MACHINE). It holds what the [registry KEY] sections of
// device.ini say, the connection manager's keys, and the keys created while the program runs. Paths use
// backslashes; paths and names ignore case. Safe from any thread.

#include "platform/Types.h"

#include <optional>
#include <variant>

/// REG_DWORD or REG_SZ.
using RegistryValue = std::variant<uint32_t, std::u16string>;

bool RegKeyExists(std::u16string_view path);
void RegCreateKey(std::u16string_view path);

/// The names of the keys directly below, in the order in which they first appear.
std::vector<std::u16string> RegEnumKeys(std::u16string_view path);

std::optional<RegistryValue> RegQueryValue(std::u16string_view path, std::u16string_view name);
