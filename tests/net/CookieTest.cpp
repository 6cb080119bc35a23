#include "foundation/Files.h"
#include "foundation/files/File.h"
#include "net/cookies/CookieMgr.h"
#include "support/TestDevice.h"

#include <gmock/gmock.h>

using namespace std::string_literals;

namespace {

const std::string kRecordOfB =
    "\x18\0\0\0\x24\0\0\0\x18\0\0\0\6\0\0\0\x1E\0\0\0\6\0\0\0b\0.\0c\0x\0=\0001\0"s;
const std::string kRecordOfD = "\x18\0\0\0\x20\0\0\0\x18\0\0\0\2\0\0\0\x1A\0\0\0\6\0\0\0d\0y\0=\0\x2D\x4E"s;

class CookieTest : public testing::Test {
protected:
    void Set(std::u16string_view host, std::u16string_view cookies)
    {
        store.GetJar(host)->SetCookies(cookies);
    }
    std::string File() const { return device.ReadAppFile("Data/WebCookies.dat"); }
    void WriteFile(std::string_view bytes) const { device.WriteAppFile("Data/WebCookies.dat", bytes); }

    TestDevice device;
    ZQCCookieMgr& store = ZQCCookieMgr::GetInstance();
};

} // namespace

TEST(CookieJar, MergesCookieTexts)
{
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"SID=1; path=/; Domain=.b.c; expires=Wed, 09 Jun 2021 10:18:14 GMT; secure", u"SID=1;c=3;d=4"},
        {u"a = 1 ;b=x=y;c=;d=deleted", u"a=1;b=x=y"},
        {u"max-age=3600;;=x;B=3;d=Deleted", u"=x;B=3;c=3;d=Deleted;max-age=3600"},
    };
    for (const auto& [text, merged] : cases) {
        ZQCCookieJar jar;
        jar.SetCookies(u"c=3;d=4");
        jar.SetCookies(text);
        EXPECT_EQ(jar.BuildCookieString(), merged);
    }
}

TEST_F(CookieTest, TheLastReleaseWritesTheRecordInItsPlace)
{
    EXPECT_EQ(GetCookieForUrl(u"unknown/x"), u"");
    CookieJarRef held = store.GetJar(u"b.c");
    Set(u"b.c", u"x=longer");
    EXPECT_EQ(File(), "");

    held.reset();
    Set(u"d", u"y=中");
    Set(u"b.c", u"x=1");
    EXPECT_EQ(File(), kRecordOfB + kRecordOfD);
}

TEST_F(CookieTest, CookiesReachOnlyTheDomainsAboveAndBelow)
{
    for (const std::u16string host :
         {u".bank.com", u"BANK.com", u"www.bank.com", u"evilbank.com", u"10.2.3.4"})
        Set(host, host + u"=1");
    const CookieJarRef live = store.GetJar(u"ank.com");
    live->SetCookies(u"live=1");

    EXPECT_EQ(GetCookieForUrl(u"bank.com"), u".bank.com=1;BANK.com=1;www.bank.com=1");
    EXPECT_EQ(GetCookieForUrl(u"https://m.bank.com:81/x"), u".bank.com=1;BANK.com=1");
    EXPECT_EQ(GetCookieForUrl(u"http://bank.com:80@evilbank.com/"), u"evilbank.com=1");
    EXPECT_EQ(GetCookieForUrl(u"t.ank.com"), u"live=1");
    EXPECT_EQ(GetCookieForUrl(u"10.2.3.4"), u"10.2.3.4=1");
    for (const std::u16string_view stranger : {u"com", u".com", u"2.3.4"})
        EXPECT_EQ(GetCookieForUrl(stranger), u"");
    EXPECT_EQ(GetCookieJarForUrl(u"http:///x"), nullptr);
}

TEST_F(CookieTest, AnErasedCookieIsGoneAtOnceAndFromTheFile)
{
    WriteFile(kRecordOfB);
    CookieJarRef jar = store.GetJar(u"b.c");
    EXPECT_EQ(GetCookieForUrl(u"a.b.c"), u"x=1");

    jar->SetCookies(u"x=deleted");
    EXPECT_EQ(GetCookieForUrl(u"a.b.c"), u"");
    jar.reset();
    EXPECT_EQ(GetCookieForUrl(u"a.b.c"), u"");
    EXPECT_EQ(File().size(), 30);
}

TEST_F(CookieTest, DeletingEmptiesTheJarsThatAreHeld)
{
    WriteFile(kRecordOfB + kRecordOfD);
    CookieJarRef jar = store.GetJar(u"a.b.c");
    jar->SetCookies(u"own=1");
    store.DeleteHost(u"a.b.c");
    store.DeleteHost(u"d");
    EXPECT_EQ(jar->GetCookieHeader(), u"x=1");
    EXPECT_EQ(GetCookieForUrl(u"d"), u"");

    jar->SetCookies(u"own=2");
    store.DeleteAll();
    EXPECT_EQ(jar->BuildCookieString(), u"");
    jar->SetCookies(u"late=1");
    jar.reset();
    EXPECT_FALSE(exists(device.AppPath("Data/WebCookies.dat")));
}

TEST_F(CookieTest, ADamagedFileIsReadUpToTheDamageAndMendedByTheNextSave)
{
    const std::string tooLong = std::string(kRecordOfD).replace(12, 4, "\xFE\xFF\xFF\xFF");
    const std::string badHeader = "\x19" + kRecordOfD.substr(1);
    for (const std::string& damaged : {tooLong, badHeader}) {
        WriteFile(kRecordOfB + damaged);
        EXPECT_EQ(GetCookieForUrl(u"b.c"), u"x=1");

        Set(u"d", u"y=中");
        EXPECT_EQ(File(), kRecordOfB + kRecordOfD);
    }
}

TEST_F(CookieTest, AFileThatCannotBeOpenedGivesOnlyLiveJarsAndIsNotOverwritten)
{
    WriteFile(kRecordOfB);
    CookieJarRef domain = store.GetJar(u".e.f");
    ZQCFile blocker;
    ASSERT_TRUE(blocker.Create(GetDataPath(u"WebCookies.dat"), FileDisposition::OpenExisting,
                               FileAccess::Read, FileShare::None));

    EXPECT_EQ(store.GetJar(u"d"), nullptr);
    EXPECT_EQ(store.GetJar(u"www.e.f"), domain);
    domain->SetCookies(u"x=2");
    domain.reset();
    EXPECT_EQ(File(), kRecordOfB);
}
