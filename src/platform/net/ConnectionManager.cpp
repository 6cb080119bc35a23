#include "platform/net/ConnectionManager.h"

#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"
#include "platform/net/ConnectionRegistry.h"

#include <sstream>

#include <pugixml.hpp>

namespace {

using Section = DeviceConfig::Section;

std::vector<const Section*> ConnectionSections()
{
    return DeviceConfig::Get().GetSections("connection");
}

GUID DestinationOf(const Section& connection)
{
    return CLSIDFromString(Utf8ToWide(connection.GetText("destination").value_or("")))
        .value_or(kInternetDestination);
}

bool IsEnabled(const Section& connection)
{
    return connection.GetFlag("enabled").value_or(true);
}

std::string DestinationText(const Section& connection)
{
    return WideToUtf8(StringFromGUID2(DestinationOf(connection)));
}

pugi::xml_node AppendCharacteristic(pugi::xml_node parent, const std::string& type)
{
    pugi::xml_node node = parent.append_child("characteristic");
    node.append_attribute("type") = type.c_str();
    return node;
}

void AppendParm(pugi::xml_node parent, const char* name, const std::string& value)
{
    pugi::xml_node node = parent.append_child("parm");
    node.append_attribute("name") = name;
    node.append_attribute("value") = value.c_str();
}

void AppendGprsEntry(pugi::xml_node entries, const Section& connection)
{
    const auto accessPoint = connection.GetText("access_point");
    if (!accessPoint) return;

    const pugi::xml_node entry = AppendCharacteristic(entries, connection.label);
    AppendParm(entry, "DestId", DestinationText(connection));
    AppendParm(entry, "Enabled", IsEnabled(connection) ? "1" : "0");
    AppendParm(AppendCharacteristic(entry, "DevSpecificCellular"), "GPRSInfoAccessPointName", *accessPoint);
}

} // namespace

std::optional<ConnectionStatus> ParseConnectionStatus(std::string_view name)
{
    using enum ConnectionStatus;
    constexpr std::pair<std::string_view, ConnectionStatus> kNames[] = {
        {"connected", Connected}, {"shared", Shared},
        {"waiting", Waiting},     {"disconnected", Disconnected},
        {"failed", Failed},       {"cancelled", Cancelled},
        {"no-path", NoPath},      {"phone-off", PhoneOff}};

    for (const auto& [known, status] : kNames)
        if (EqualsNoCase(name, known)) return status;
    return std::nullopt;
}

Connection::Connection(ConnectionStatus status, std::optional<std::string> proxy)
    : m_status(status), m_proxy(std::move(proxy))
{
    m_statusChanged.Set();
}

std::optional<GUID> ConnMgrMapURL(std::string_view url)
{
    for (const Section* connection : ConnectionSections()) {
        const auto prefix = connection->GetText("url_prefix");
        if (prefix && EqualsNoCase(url.substr(0, prefix->size()), *prefix)) return DestinationOf(*connection);
    }
    return std::nullopt;
}

std::unique_ptr<Connection> ConnMgrEstablishConnection(const GUID& destination)
{
    for (const Section* connection : ConnectionSections()) {
        if (DestinationOf(*connection) != destination || !IsEnabled(*connection)) continue;
        const auto status = ParseConnectionStatus(connection->GetText("status").value_or(""));
        return std::make_unique<Connection>(status.value_or(ConnectionStatus::Connected),
                                            connection->GetText("proxy"));
    }
    if (destination != kInternetDestination) return nullptr;
    return std::make_unique<Connection>(ConnectionStatus::Connected, std::nullopt);
}

std::optional<std::u16string> DMProcessConfigXML(std::u16string_view query)
{
    pugi::xml_document question;
    question.load_string(WideToUtf8(query).c_str());
    if (!question.select_node("wap-provisioningdoc/characteristic-query[@type='CM_GPRSEntries']"))
        return std::nullopt;

    pugi::xml_document answer;
    const pugi::xml_node entries =
        AppendCharacteristic(answer.append_child("wap-provisioningdoc"), "CM_GPRSEntries");
    for (const Section* connection : ConnectionSections())
        AppendGprsEntry(entries, *connection);

    std::ostringstream text;
    answer.save(text);
    return Utf8ToWide(text.str());
}

void AppendConnectionKeys(std::vector<Section>& keys)
{
    const auto add = [&keys](const std::string& path, const std::vector<DeviceConfig::Entry>& values) {
        // Where they were looked for before version 5, and since.
        for (const char* root : {"SOFTWARE\\Microsoft\\ConnMgr\\", "Comm\\ConnMgr\\"})
            keys.push_back({.label = root + path, .entries = values});
    };

    add("Destinations", {});
    for (const Section* connection : ConnectionSections()) {
        if (!IsEnabled(*connection)) continue;
        const DeviceConfig::Entry destination{"DestId", DestinationText(*connection)};
        const DeviceConfig::Entry cellular{"EntryType", "dword:2"};
        add("Destinations\\" + connection->label, {destination});
        add("Providers\\{7C4B7A38-5FF7-4bc1-80F6-5DA7870BB1AA}\\Connections\\" + connection->label,
            {destination, cellular});
    }
}
