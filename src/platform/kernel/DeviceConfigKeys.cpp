#include "platform/kernel/DeviceConfigKeys.h"

#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/DeviceConfig.h"
#include "platform/net/ConnectionManager.h"
#include "platform/net/NameLookup.h"

#include <charconv>

namespace {

struct ValueType {
    std::string_view description;
    bool (*accepts)(std::string_view value);
};

template <auto parse>
bool Parses(std::string_view value)
{
    return parse(value).has_value();
}

bool IsPublicKey(std::string_view value)
{
    constexpr size_t kKeyDigits = 64;
    return value.size() == kKeyDigits && ParseConfigBytes(value);
}

bool IsGuid(std::string_view value)
{
    return CLSIDFromString(Utf8ToWide(value)).has_value();
}

bool IsNumericAddress(std::string_view value)
{
    return ParseIpv4Address(std::string(value)).has_value();
}

constexpr ValueType kText{"text", [](std::string_view) { return true; }};
constexpr ValueType kNumber{"a number", Parses<ParseConfigNumber>};
constexpr ValueType kEndpoint{"a host or host:port", Parses<Endpoint::Parse>};
constexpr ValueType kBytes{"pairs of hexadecimal digits", Parses<ParseConfigBytes>};
constexpr ValueType kPublicKey{"64 hexadecimal digits", IsPublicKey};
constexpr ValueType kRegistryValue{"text or dword:NUMBER", Parses<ParseConfigRegistryValue>};
constexpr ValueType kFlag{"yes or no", Parses<ParseConfigFlag>};
constexpr ValueType kGuid{"a GUID in braces", IsGuid};
constexpr ValueType kNumericAddress{"a numeric IPv4 address", IsNumericAddress};
constexpr ValueType kConnectionStatus{"the name of a connection status", Parses<ParseConnectionStatus>};

struct KeyRule {
    std::string_view section;
    std::string_view key;
    ValueType type;
};

constexpr std::string_view kAnyKey = "*";

// clang-format off
constexpr KeyRule kKeyRules[] = {
    {"portal",     "content",          kEndpoint},
    {"portal",     "transcoding",      kEndpoint},
    {"portal",     "config",           kEndpoint},
    {"portal",     "installer",        kEndpoint},
    {"portal",     "music",            kEndpoint},
    {"portal",     "messaging_prefix", kText},
    {"identity",   "model",            kText},
    {"identity",   "serial",           kText},
    {"identity",   "device_id",        kBytes},
    {"identity",   "os_version",       kNumber},
    {"registry",   kAnyKey,            kRegistryValue},
    {"update",     "key",              kPublicKey},
    {"camera",     "picture",          kText},
    {"programs",   "call",             kText},
    {"programs",   "sms",              kText},
    {"programs",   "installer",        kText},
    {"programs",   "connection_error", kText},
    {"programs",   "open",             kText},
    {"network",    "cmwap_gateway",    kEndpoint},
    {"network",    "uiwap_gateway",    kEndpoint},
    {"network",    "content_address",  kNumericAddress},
    {"network",    "probe_url",        kText},
    {"connection", "destination",      kGuid},
    {"connection", "access_point",     kText},
    {"connection", "proxy",            kEndpoint},
    {"connection", "url_prefix",       kText},
    {"connection", "enabled",          kFlag},
    {"connection", "status",           kConnectionStatus},
};
// clang-format on

/// These occur once for each thing that they describe, with its name behind theirs.
constexpr std::string_view kLabelledSections[] = {"registry", "connection"};

} // namespace

std::optional<std::string> CheckConfigSection(std::string_view name, std::string_view label)
{
    const auto isNamed = [&](std::string_view section) { return EqualsNoCase(section, name); };
    const std::string shown = "[" + std::string(name) + "]";
    if (std::ranges::none_of(kKeyRules, isNamed, &KeyRule::section)) return "unknown section " + shown;

    const bool needsLabel = std::ranges::any_of(kLabelledSections, isNamed);
    if (needsLabel && label.empty()) return shown + " needs a name before its closing bracket";
    if (!needsLabel && !label.empty()) return shown + " takes no name";
    return std::nullopt;
}

std::optional<std::string> CheckConfigEntry(std::string_view section, std::string_view key,
                                            std::string_view value)
{
    const auto* rule = std::ranges::find_if(kKeyRules, [&](const KeyRule& candidate) {
        return EqualsNoCase(candidate.section, section) &&
               (candidate.key == kAnyKey || EqualsNoCase(candidate.key, key));
    });
    if (rule == std::end(kKeyRules))
        return "unknown key " + std::string(key) + " in [" + std::string(section) + "]";
    if (value.empty() || rule->type.accepts(value)) return std::nullopt;
    return std::string(key) + " must be " + std::string(rule->type.description) + ", not \"" +
           std::string(value) + "\"";
}

std::optional<uint32_t> ParseConfigNumber(std::string_view value)
{
    constexpr std::string_view kHexPrefix = "0x";
    const bool hexadecimal = value.starts_with(kHexPrefix);
    if (hexadecimal) value.remove_prefix(kHexPrefix.size());

    uint32_t number = 0;
    const char* end = value.data() + value.size();
    const std::from_chars_result result = std::from_chars(value.data(), end, number, hexadecimal ? 16 : 10);
    if (result.ec != std::errc{} || result.ptr != end) return std::nullopt;
    return number;
}

std::optional<bool> ParseConfigFlag(std::string_view value)
{
    if (EqualsNoCase(value, "yes") || EqualsNoCase(value, "true") || value == "1") return true;
    if (EqualsNoCase(value, "no") || EqualsNoCase(value, "false") || value == "0") return false;
    return std::nullopt;
}

std::optional<Bytes> ParseConfigBytes(std::string_view value)
{
    if (value.size() % 2 != 0 || !std::ranges::all_of(value, IsHexDigit)) return std::nullopt;
    Bytes bytes;
    for (size_t i = 0; i < value.size(); i += 2)
        bytes.push_back(static_cast<std::byte>(HexDigitValue(value[i]) << 4 | HexDigitValue(value[i + 1])));
    return bytes;
}

std::optional<RegistryValue> ParseConfigRegistryValue(std::string_view value)
{
    constexpr std::string_view kNumberPrefix = "dword:";
    if (!value.starts_with(kNumberPrefix)) return Utf8ToWide(value);
    return ParseConfigNumber(value.substr(kNumberPrefix.size()));
}
