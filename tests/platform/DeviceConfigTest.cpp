/*
 * Covers reading device.ini, the message for each kind of faulty line, and the choice of root
 * folder and device kind from the environment. Both load functions return a problem text, or
 * nullopt on success, after which the values are read through DeviceConfig::Get.
 */
#include "platform/kernel/DeviceConfig.h"

#include "support/TestDevice.h"

#include <fstream>

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Optional;

TEST(DeviceConfig, ReadsTypedValues)
{
    // Mixes a byte order mark, both kinds of line end, spaces around names and values, and a last
    // line with no end.
    const TestDevice device(DeviceKind::Phone,
                            "\xEF\xBB\xBF; note\r\n[Portal]\r\n Content = portal.test:81 \r\nmusic =\r\n"
                            "[identity]\nos_version = 0x10\nmodel = 手机 = 1");
    const DeviceConfig& config = DeviceConfig::Get();
    EXPECT_EQ(config.GetSection("portal").GetEndpoint("content"), (Endpoint{"portal.test", 81}));
    // A key with nothing after the equals sign counts as not set.
    EXPECT_FALSE(config.GetSection("portal").GetEndpoint("music"));
    EXPECT_EQ(config.GetSection("identity").GetNumber("os_version"), 16U);
    // The first equals sign divides key from value; a later one belongs to the value.
    EXPECT_EQ(config.GetSection("identity").GetText("model"), "手机 = 1");
    EXPECT_FALSE(config.GetSection("camera").GetText("picture"));
}

TEST(DeviceConfig, NamesTheLineThatIsWrong)
{
    const std::pair<const char*, const char*> cases[] = {
        {"[portal]\ncontent = h:70000", "device.ini:2: content must be a host or host:port"},
        {"[portal]\ncontent = http://h/", ":2: content must be"},
        {"[portal]\n\ncontnet = h", ":3: unknown key contnet in [portal]"},
        {"[update]\nkey = abcd", ":2: key must be 64 hexadecimal digits"},
        {"[registry A]\nx = dword:one", ":2: x must be text or dword:NUMBER"},
        {"[registry]", ":1: [registry] needs a name"},
        {"[portal]\n[PORTAL]", ":2: [PORTAL] occurs twice"},
        {"[potral]", ":1: unknown section [potral]"},
        {"[", ":1: a section's name must end with ]"},
        {"a = 1", ":1: a key must follow a [section]"},
        {"[portal]\ncontent", ":2: expected [section] or key = value"},
    };
    const TemporaryFolder root;
    for (const auto& [text, problem] : cases) {
        // The temporary stream empties the old file and closes at the end of the statement, so
        // Load finds the complete text.
        std::ofstream(root.Path() / "device.ini") << text;
        EXPECT_THAT(DeviceConfig::Load(root.Path(), DeviceKind::Touch), Optional(HasSubstr(problem)));
    }
}

TEST(DeviceConfig, TakesTheRootAndTheKindFromTheEnvironment)
{
    const TemporaryFolder data;
    // TARNO_ROOT takes precedence over XDG_DATA_HOME, as the last step shows, so it must be unset
    // here.
    unsetenv("TARNO_ROOT");
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    setenv("TARNO_DEVICE", "tablet", 1);
    EXPECT_THAT(DeviceConfig::LoadFromEnvironment(), Optional(HasSubstr("\"tablet\"")));

    setenv("TARNO_DEVICE", "phone", 1);
    ASSERT_EQ(DeviceConfig::LoadFromEnvironment(), std::nullopt);
    // Two paths are equivalent only if they lead to one existing folder, so this also shows that
    // the root was created.
    EXPECT_TRUE(equivalent(DeviceConfig::Get().Root(), data.Path() / "tarno"));
    EXPECT_EQ(DeviceConfig::Get().Kind(), DeviceKind::Phone);

    // /dev/null is no folder, so nothing can be created beneath it, whatever rights the user has.
    setenv("TARNO_ROOT", "/dev/null/root", 1);
    EXPECT_THAT(DeviceConfig::LoadFromEnvironment(), Optional(HasSubstr("cannot use /dev/null/root")));
}
