/*
 * Reads registry keys by path. The object keeps no handle, only the path of the key it last
 * opened, which the queries pass on.
 */
#include "foundation/RegKey.h"

#include "foundation/Format.h"
#include "platform/kernel/Registry.h"

namespace {

template <typename T>
std::optional<T> Query(std::u16string_view path, std::u16string_view name)
{
    const std::optional<RegistryValue> value = RegQueryValue(path, name);
    // A value of another type counts as missing, with no conversion.
    if (!value || !std::holds_alternative<T>(*value)) return std::nullopt;
    return std::get<T>(*value);
}

} // namespace

bool ZQCRegKey::Open(std::u16string_view subKey, Root root)
{
    std::optional<std::u16string> path = PathOf(subKey, root);
    if (!path || !RegKeyExists(*path)) return false;
    // Set only on success, so a failed Open leaves the object at its former key.
    m_path = std::move(*path);
    return true;
}

bool ZQCRegKey::Create(std::u16string_view subKey, Root root)
{
    // The outcome of the creation is judged by Open, which also moves this object to the new key.
    if (const std::optional<std::u16string> path = PathOf(subKey, root)) RegCreateKey(*path);
    return Open(subKey, root);
}

std::optional<uint32_t> ZQCRegKey::QueryDWORD(std::u16string_view name) const
{
    return Query<uint32_t>(m_path, name);
}

std::optional<std::u16string> ZQCRegKey::QueryString(std::u16string_view name) const
{
    return Query<std::u16string>(m_path, name);
}

std::vector<std::u16string> ZQCRegKey::GetSubKeyNames() const
{
    return RegEnumKeys(m_path);
}

std::optional<std::u16string> ZQCRegKey::PathOf(std::u16string_view subKey, Root root) const
{
    if (subKey.empty()) return std::nullopt;
    if (root == Root::LocalMachine) return std::u16string(subKey);
    // Other roots are relative to the key now open: "B" under "A" gives "A\B", and with none open
    // there is no path.
    if (m_path.empty()) return std::nullopt;
    return Format(u"%s\\%s", m_path, subKey);
}
