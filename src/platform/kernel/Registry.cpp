#include "platform/kernel/Registry.h"

#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/DeviceConfig.h"
#include "platform/kernel/DeviceConfigKeys.h"
#include "platform/net/ConnectionRegistry.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<std::u16string> g_createdKeys;

std::vector<DeviceConfig::Section> ConfiguredKeys()
{
    std::vector<DeviceConfig::Section> keys;
    for (const DeviceConfig::Section* section : DeviceConfig::Get().GetSections("registry"))
        keys.push_back(*section);
    AppendConnectionKeys(keys);
    return keys;
}

/// The keys that were named; those above them exist too.
std::vector<std::u16string> NamedKeys()
{
    std::vector<std::u16string> keys;
    for (const DeviceConfig::Section& section : ConfiguredKeys())
        keys.push_back(Utf8ToWide(section.label));
    const std::scoped_lock lock(g_mutex);
    keys.insert(keys.end(), g_createdKeys.begin(), g_createdKeys.end());
    return keys;
}

bool IsBelow(std::u16string_view key, std::u16string_view path)
{
    return key.size() > path.size() && key[path.size()] == u'\\' &&
           EqualsNoCase(key.substr(0, path.size()), path);
}

} // namespace

bool RegKeyExists(std::u16string_view path)
{
    return std::ranges::any_of(
        NamedKeys(), [&](std::u16string_view key) { return EqualsNoCase(key, path) || IsBelow(key, path); });
}

void RegCreateKey(std::u16string_view path)
{
    if (RegKeyExists(path)) return;
    const std::scoped_lock lock(g_mutex);
    g_createdKeys.emplace_back(path);
}

std::vector<std::u16string> RegEnumKeys(std::u16string_view path)
{
    std::vector<std::u16string> names;
    for (const std::u16string_view key : NamedKeys()) {
        if (!IsBelow(key, path)) continue;
        const std::u16string_view rest = key.substr(path.size() + 1);
        const std::u16string_view name = rest.substr(0, rest.find(u'\\'));
        if (std::ranges::none_of(names, [&](std::u16string_view known) { return EqualsNoCase(known, name); }))
            names.emplace_back(name);
    }
    return names;
}

std::optional<RegistryValue> RegQueryValue(std::u16string_view path, std::u16string_view name)
{
    for (const DeviceConfig::Section& section : ConfiguredKeys()) {
        if (!EqualsNoCase(section.label, WideToUtf8(path))) continue;
        if (const auto value = section.GetText(WideToUtf8(name))) return ParseConfigRegistryValue(*value);
    }
    return std::nullopt;
}
