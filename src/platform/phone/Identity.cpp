/*
 * Answers from the [identity] section of the configuration where it gives a value. A missing
 * serial number or device identifier comes from LoadOrCreateSecret instead, which keeps its random
 * bytes in a file, so later calls give the same answer.
 */
#include "platform/phone/Identity.h"

#include "platform/kernel/CodePage.h"
#include "platform/kernel/DeviceConfig.h"
#include "platform/kernel/DeviceConfigKeys.h"
#include "platform/phone/Secret.h"

namespace {

constexpr int kDefaultOsVersion = 5;
constexpr size_t kSerialDigits = 15;
constexpr size_t kDeviceIdRecordSize = 40;

const DeviceConfig::Section& Configured()
{
    return DeviceConfig::Get().GetSection("identity");
}

std::u16string InventedSerialNumber()
{
    std::u16string digits;
    // The remainder by ten makes a digit of each byte: 47 gives '7'. When there is no secret, the
    // number is empty.
    for (const std::byte random : LoadOrCreateSecret(u"Serial.dat", kSerialDigits).value_or(Bytes{}))
        digits += static_cast<char16_t>(u'0' + std::to_integer<int>(random) % 10);
    return digits;
}

} // namespace

std::u16string_view GetPlatformType()
{
    return DeviceConfig::Get().Kind() == DeviceKind::Phone ? u"SmartPhone" : u"PocketPC";
}

std::u16string GetOemText()
{
    return Utf8ToWide(Configured().GetText("model").value_or("Tarno"));
}

int GetOsMajorVersion()
{
    return static_cast<int>(Configured().GetNumber("os_version").value_or(kDefaultOsVersion));
}

std::vector<LineDevice> GetLineDevices()
{
    const std::optional<std::string> serial = Configured().GetText("serial");
    return {{u"Cellular Line", serial ? Utf8ToWide(*serial) : InventedSerialNumber()}};
}

Bytes GetDeviceIdRecord()
{
    const std::optional<std::string> digits = Configured().GetText("device_id");
    // A configured identifier that doesn't parse gives an empty record, not the stored one.
    return (digits ? ParseConfigBytes(*digits) : LoadOrCreateSecret(u"DeviceId.dat", kDeviceIdRecordSize))
        .value_or(Bytes{});
}
