#include "foundation/DeviceInfo.h"

#include "foundation/ComBase.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "foundation/RegKey.h"
#include "foundation/Text.h"
#include "platform/kernel/DeviceConfig.h"
#include "platform/phone/Identity.h"

namespace {

std::u16string ReadChannel()
{
    ZQCRegKey key;
    key.Create(u"SOFTWARE\\TarnoMobile");
    return key.QueryString(u"nt").value_or(u"");
}

std::u16string MakeUserAgent()
{
    std::u16string model = GetOemInfo();
    ReplaceAllW(model, u" ", u"%20");
    ReplaceAllW(model, u"_", u"%20");
    const SIZE screen = DeviceConfig::Get().ScreenSize();
    const auto [major, minor, patch, build] = kProgramVersion;
    return Format(u"qx_%d_%d_%s_%d-%d-%d-%d_w1", screen.cx, screen.cy, model, major, minor, patch, build);
}

/// The last line of that name.
std::optional<LineDevice> FindLineDevice(std::u16string_view name)
{
    std::optional<LineDevice> found;
    for (LineDevice& line : GetLineDevices()) {
        if (line.name == name) found = std::move(line);
    }
    return found;
}

/// Three pieces of the record's hexadecimal text, as far as it reaches.
std::u16string KernelIdentifier()
{
    std::u16string digits;
    for (const std::byte byte : GetDeviceIdRecord())
        digits += Format(u"%02X", byte);
    const auto piece = [&](size_t start, size_t length) {
        return digits.substr(std::min(start, digits.size()), length);
    };
    return piece(40, 2) + piece(45, 9) + piece(70, 6);
}

} // namespace

void InitDeviceInfo()
{
    CComBase::Initialize();
    CreateDirectories(GetDataPath(u""));
    InitGlobalStrings();
    g_strFrom = ReadChannel();
    g_strPlatform = GetPlatformType();
    g_bOsV5 = GetOsMajorVersion() >= 5;
    g_strUserAgent = MakeUserAgent();
}

std::u16string GetOemInfo()
{
    return GetOemText();
}

std::u16string GetDeviceId(IdOrder order)
{
    std::u16string id = FindLineDevice(u"Cellular Line").value_or(LineDevice{}).serialNumber;
    if (id.empty() || id == u"000") id = KernelIdentifier();
    if (order == IdOrder::Reversed) std::ranges::reverse(id);
    std::erase(id, u' ');
    return id;
}
