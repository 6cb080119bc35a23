#include "net/NetSettings.h"

#include "platform/kernel/Ascii.h"
#include "platform/kernel/DeviceConfig.h"

namespace {

std::optional<std::string> GetSetting(std::string_view key)
{
    return DeviceConfig::Get().GetSection("network").GetText(key);
}

} // namespace

std::optional<std::string> GetGatewayAddress(Gateway gateway)
{
    return GetSetting(gateway == Gateway::Cmwap ? "cmwap_gateway" : "uiwap_gateway");
}

std::string GetProbeAddress()
{
    return GetSetting("probe_url").value_or("http://www.example.com/");
}

std::optional<Ipv4Address> GetFixedHostAddress(std::string_view host)
{
    const auto server = DeviceConfig::Get().GetSection("portal").GetEndpoint("content");
    const auto address = GetSetting("content_address");
    if (!server || !address || !EqualsNoCase(host, server->host)) return std::nullopt;
    return ParseIpv4Address(*address);
}
