#include "net/Destinations.h"

#include "foundation/GlobalStrings.h"
#include "foundation/RegKey.h"
#include "net/ConnMgr.h"
#include "net/XmlDoc.h"
#include "platform/kernel/CodePage.h"

namespace {

constexpr size_t kMaxDestinationName = 127;

std::u16string ConnMgrKey(std::u16string_view subKey)
{
    return std::u16string(g_bOsV5 ? u"Comm\\ConnMgr\\" : u"SOFTWARE\\Microsoft\\ConnMgr\\").append(subKey);
}

} // namespace

std::optional<std::vector<ZQCConnDestination>> EnumConnDestinations()
{
    const std::u16string path = ConnMgrKey(u"Destinations");
    ZQCRegKey list;
    if (!list.Open(path)) return std::nullopt;

    std::vector<ZQCConnDestination> destinations;
    for (const std::u16string& name : list.GetSubKeyNames()) {
        ZQCRegKey key;
        const auto id = key.Open(path + u'\\' + name) ? key.QueryString(u"DestId") : std::nullopt;
        if (!id) return std::nullopt;
        destinations.push_back({CLSIDFromString(*id).value_or(GUID{}), name.substr(0, kMaxDestinationName)});
    }
    return destinations;
}

std::optional<std::vector<ZQCConnDestination>> EnumDialledDestinations()
{
    constexpr uint32_t kPacketDataEntry = 2;

    auto unlisted = EnumConnDestinations();
    if (!unlisted) return std::nullopt;

    std::vector<ZQCConnDestination> dialled;
    const std::u16string path = ConnMgrKey(u"Providers\\{7C4B7A38-5FF7-4bc1-80F6-5DA7870BB1AA}\\Connections");
    ZQCRegKey connections;
    if (!connections.Open(path)) return dialled;

    for (const std::u16string& name : connections.GetSubKeyNames()) {
        ZQCRegKey key;
        if (!key.Open(path + u'\\' + name) || key.QueryDWORD(u"EntryType") != kPacketDataEntry) continue;
        const std::optional<GUID> guid = CLSIDFromString(key.QueryString(u"DestId").value_or(u""));
        const auto found =
            guid ? std::ranges::find(*unlisted, *guid, &ZQCConnDestination::guid) : unlisted->end();
        if (found == unlisted->end()) continue;
        dialled.push_back(std::move(*found));
        unlisted->erase(found);
    }
    return dialled;
}

bool SetConnDestination(GUID& guid, VerifyDestination verify)
{
    return g_ConnMgr.SetDestination(guid, verify);
}

std::optional<ZQCAccessPoint> QueryGprsApn(const GUID& destination)
{
    const auto answer =
        DMProcessConfigXML(u"<?xml version=\"1.0\"?><wap-provisioningdoc>"
                           u"<characteristic-query type=\"CM_GPRSEntries\"/></wap-provisioningdoc>");
    ZQCXmlDoc document;
    if (!answer || !document.LoadXml(*answer)) return std::nullopt;
    return document.QueryApn(destination);
}

bool IsKnownDestination(const GUID& guid)
{
    const auto destinations = EnumConnDestinations();
    return destinations && std::ranges::count(*destinations, guid, &ZQCConnDestination::guid) > 0;
}

std::string ReadProviderProxy(const GUID& destination)
{
    constexpr uint32_t kHttpProxy = 1;

    const std::u16string path = ConnMgrKey(u"Providers\\{EF097F4C-DC4B-4c98-8FF6-AEF805DC0E8E}");
    ZQCRegKey provider;
    if (!provider.Open(path)) return {};

    for (const std::u16string& name : provider.GetSubKeyNames()) {
        ZQCRegKey key;
        if (key.Open(path + u'\\' + name) && key.QueryDWORD(u"Type") == kHttpProxy &&
            key.QueryString(u"SrcId") == StringFromGUID2(destination))
            return WideToAnsi(key.QueryString(u"Proxy").value_or(u""));
    }
    return {};
}
