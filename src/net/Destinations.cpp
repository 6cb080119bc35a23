/*
 * Reads the connection manager's registry keys to list destinations, to find those with a packet
 * data connection and to look up a destination's proxy. OpenKeysBelow does the walking for all of
 * these, and its callers differ in what they make of a missing key. The access point comes from a
 * configuration query answered in XML, and the choice of a destination is handed on to g_ConnMgr.
 */
#include "net/Destinations.h"

#include "foundation/GlobalStrings.h"
#include "foundation/RegKey.h"
#include "net/ConnMgr.h"
#include "net/XmlDoc.h"
#include "platform/kernel/CodePage.h"

namespace {

constexpr size_t kMaxDestinationName = 127;

struct NamedKey {
    std::u16string name;
    ZQCRegKey key;
};

/// The keys directly below one of the connection manager's. Nothing when that one is missing.
std::optional<std::vector<NamedKey>> OpenKeysBelow(std::u16string_view path)
{
    ZQCRegKey list;
    if (!list.Open(g_bOsV5 ? u"Comm\\ConnMgr" : u"SOFTWARE\\Microsoft\\ConnMgr") ||
        !list.Open(path, ZQCRegKey::Root::HeldKey))
        return std::nullopt;

    std::vector<NamedKey> keys;
    for (std::u16string& name : list.GetSubKeyNames()) {
        // Each subkey is opened through a copy, so that `list` keeps holding the parent for the
        // next name.
        ZQCRegKey key = list;
        if (key.Open(name, ZQCRegKey::Root::HeldKey)) keys.push_back({std::move(name), std::move(key)});
    }
    return keys;
}

} // namespace

std::optional<std::vector<ZQCConnDestination>> EnumConnDestinations()
{
    const auto keys = OpenKeysBelow(u"Destinations");
    if (!keys) return std::nullopt;

    std::vector<ZQCConnDestination> destinations;
    for (const auto& [name, key] : *keys) {
        const std::optional<std::u16string> id = key.QueryString(u"DestId");
        // One key without an id voids the whole list, whereas an id that cannot be parsed becomes
        // a null GUID.
        if (!id) return std::nullopt;
        destinations.push_back({CLSIDFromString(*id).value_or(GUID{}), name.substr(0, kMaxDestinationName)});
    }
    return destinations;
}

std::optional<std::vector<ZQCConnDestination>> EnumDialledDestinations()
{
    constexpr uint32_t kPacketDataEntry = 2;

    // Matches are taken out of this list, so a second connection to the same destination finds
    // nothing and adds no duplicate.
    auto unlisted = EnumConnDestinations();
    if (!unlisted) return std::nullopt;

    std::vector<ZQCConnDestination> dialled;
    const auto connections = OpenKeysBelow(u"Providers\\{7C4B7A38-5FF7-4bc1-80F6-5DA7870BB1AA}\\Connections");
    // Missing connections give an empty list, unlike missing destinations, which give nothing.
    if (!connections) return dialled;

    for (const auto& [name, key] : *connections) {
        if (key.QueryDWORD(u"EntryType") != kPacketDataEntry) continue;
        const std::optional<GUID> guid = CLSIDFromString(key.QueryString(u"DestId").value_or(u""));
        const auto found =
            guid ? std::ranges::find(*unlisted, *guid, &ZQCConnDestination::guid) : unlisted->end();
        if (found == unlisted->end()) continue;
        // Moved out before the erase, which invalidates `found`.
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
    // A list that cannot be read counts as not knowing the destination, so a verified choice is
    // then refused.
    return destinations && std::ranges::count(*destinations, guid, &ZQCConnDestination::guid) > 0;
}

std::string ReadProviderProxy(const GUID& destination)
{
    constexpr uint32_t kHttpProxy = 1;

    const auto proxies = OpenKeysBelow(u"Providers\\{EF097F4C-DC4B-4c98-8FF6-AEF805DC0E8E}");
    if (!proxies) return {};

    for (const auto& [name, key] : *proxies) {
        // The ids are compared as text, and the first matching entry wins even if its proxy is
        // absent, which gives an empty text.
        if (key.QueryDWORD(u"Type") == kHttpProxy &&
            key.QueryString(u"SrcId") == StringFromGUID2(destination))
            return WideToAnsi(key.QueryString(u"Proxy").value_or(u""));
    }
    return {};
}
