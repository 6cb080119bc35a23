#include "foundation/DeviceInfo.h"

#include "foundation/GlobalStrings.h"
#include "foundation/RegKey.h"
#include "foundation/Url.h"
#include "support/TestDevice.h"

#include <gmock/gmock.h>

TEST(DeviceInfo, PortalParametersDescribeTheDevice)
{
    const TestDevice device(DeviceKind::Phone, "[identity]\nmodel = A B_C\nserial = 12 34");
    EXPECT_TRUE(IsSmartPhone());
    for (std::u16string url : {u"http://h/x.gbza?a=1", u"http://h/x.gbza?", u"http://h/x.gbza"}) {
        const std::u16string start = url.ends_with(u'1') ? u"http://h/x.gbza?a=1&" : u"http://h/x.gbza?";
        AppendTrackingParamsIfAny(url);
        EXPECT_EQ(url, start + u"uid=qx_4321&ua=qx_240_320_A%20B%20C_1-0-9-26_w1&from=0");
    }
}

TEST(DeviceInfo, WithoutASerialNumberTheKernelIdentifierServes)
{
    const std::string header(40, '0');
    const std::string identity = "[identity]\nserial = 000\ndevice_id = " + header;
    const TestDevice whole(DeviceKind::Touch, identity + "ab000123456789"
                                                         "0000000000000000"
                                                         "cdef0100");
    EXPECT_EQ(GetDeviceId(IdOrder::Forward), u"AB123456789CDEF01");
    const TestDevice cutShort(DeviceKind::Touch, identity + "ab");
    EXPECT_EQ(GetDeviceId(IdOrder::Forward), u"AB");
}

TEST(DeviceInfo, AnInventedIdentityStaysWithItsRoot)
{
    const TestDevice first;
    const std::u16string id = GetDeviceId(IdOrder::Forward);
    EXPECT_EQ(id.size(), 15U);
    const TestDevice second;
    EXPECT_NE(GetDeviceId(IdOrder::Forward), id);
    ASSERT_FALSE(DeviceConfig::Load(first.Root(), DeviceKind::Touch));
    EXPECT_EQ(GetDeviceId(IdOrder::Forward), id);
}

TEST(DeviceInfo, AddressesFollowTheConfiguredHosts)
{
    const TestDevice device(DeviceKind::Touch, "[portal]\ncontent = c\ntranscoding = t\nmusic = m:81");
    EXPECT_EQ(g_strTabInfoUrl.Get(), u"http://c:10000/tabinfo.gbza");
    EXPECT_EQ(g_strParseUrl.Get(), u"http://t/parse/");
    EXPECT_EQ(g_strConfigHost, u"127.0.0.1:10000");
    EXPECT_EQ(g_strForumListUrl,
              u"http://c:10000/lanpo/subjectlist.gbza?word=%E6%8E%8C%E4%B8%8A%E5%A1%94%E8%AF%BA&amp;");
    EXPECT_TRUE(g_strSearchUrls[kMusicSearch].starts_with(u"http://m:81/m?"));
    EXPECT_EQ(g_strSearchUrls.back(), u"http://c:10000/space/searchspace.gbza?word=");
}

TEST(DeviceInfo, RegistryValuesHaveTypes)
{
    const TestDevice device(DeviceKind::Touch,
                            "[registry SOFTWARE\\TarnoMobile]\nnt = 渠道\n"
                            "[registry A\\B\\C]\nCount = dword:2\n[registry a\\b]\n[registry A\\D]");
    EXPECT_EQ(g_strFrom, u"渠道");

    ZQCRegKey key;
    EXPECT_FALSE(key.Open(u"A", ZQCRegKey::Root::HeldKey));
    ASSERT_TRUE(key.Open(u"a"));
    EXPECT_THAT(key.GetSubKeyNames(), testing::ElementsAre(u"B", u"D"));
    ASSERT_TRUE(key.Open(u"b\\c", ZQCRegKey::Root::HeldKey));
    EXPECT_FALSE(key.Open(u""));
    EXPECT_FALSE(key.Open(u"New"));
    EXPECT_EQ(key.QueryDWORD(u"count"), 2U);
    EXPECT_FALSE(key.QueryString(u"Count"));
    EXPECT_TRUE(key.Create(u"New") && key.Open(u"new"));
}
