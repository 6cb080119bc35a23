/*
 * Checks the cookie store from the text that sets a cookie to the bytes of Data/WebCookies.dat and
 * back to the text sent for an address. A jar holds the cookies of one host while someone has a
 * reference to it; the last release of a changed jar writes them to the file, behind the records
 * of hosts used earlier. What could not be written stays in memory for a later save. Many
 * expectations therefore depend on when a reference is dropped and in which order hosts are used.
 */
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/files/File.h"
#include "net/cookies/CookieFile.h"
#include "net/cookies/CookieLimits.h"
#include "net/cookies/CookieMgr.h"
#include "net/cookies/CookiePairs.h"
#include "platform/kernel/CodePage.h"
#include "support/FileSizeLimit.h"
#include "support/TestDevice.h"
#include "support/UnreadableFile.h"

#include <gmock/gmock.h>

using namespace std::string_literals;

namespace {

// The `s` suffix keeps the zero bytes, at which a plain C string would end. The zero before the
// digit 1 is written \000 because \01 would be read as one character.
const std::string kRecordOfB =
    "\x18\0\0\0\x24\0\0\0\x18\0\0\0\6\0\0\0\x1E\0\0\0\6\0\0\0b\0.\0c\0x\0=\0001\0"s;
const std::string kRecordOfD = "\x18\0\0\0\x20\0\0\0\x18\0\0\0\2\0\0\0\x1A\0\0\0\6\0\0\0d\0y\0=\0\x2D\x4E"s;

class CookieTest : public testing::Test {
protected:
    void Set(std::u16string_view host, std::u16string_view cookies)
    {
        // The reference is a temporary, so unless a test holds the same jar, the end of this
        // statement is its last release.
        store.GetJar(host)->SetCookies(cookies);
    }
    std::string File() const { return device.ReadAppFile("Data/WebCookies.dat"); }
    /// The hosts of the file, in its order.
    static std::vector<std::u16string> StoredHosts()
    {
        const ZQCCookieFile file;
        std::vector<std::u16string> hosts;
        for (const ZQCCookieFile::Record& record : file.GetRecords())
            hosts.push_back(record.host);
        return hosts;
    }
    void WriteFile(std::string_view bytes) const { device.WriteAppFile("Data/WebCookies.dat", bytes); }

    TestDevice device;
    ZQCCookieMgr& store = ZQCCookieMgr::GetInstance();
};

/// Each cookie's name and the length of its value, in name order: "a:3,b:1".
std::u16string Shape(std::u16string_view cookies)
{
    std::u16string shape;
    for (const auto& [name, value] : SplitCookiePairs(cookies))
        shape += Format(u"%s%s:%d", shape.empty() ? u"" : u",", name, value.size());
    return shape;
}

size_t SentBytes(std::u16string_view cookies)
{
    return WideToAnsi(cookies).size();
}

/// The cookies c<first> to c<last>, each with the value `value`, as a Cookie header has them.
std::u16string Numbered(int first, int last, int value)
{
    std::u16string text;
    for (int number = first; number <= last; ++number)
        text += Format(u"%sc%d=%d", text.empty() ? u"" : u";", number, value);
    return text;
}

} // namespace

TEST(CookieJar, MergesCookieTexts)
{
    // Attributes such as path and secure are left out. An empty value or exactly `deleted` erases
    // a cookie, so `c=` and `d=deleted` remove c and d, while `Deleted` is a value like any other.
    // A cookie splits at its first equals sign, and capitals sort before small letters.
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

TEST(CookieJar, KeepsToTheBoundsOfAHeaderDroppingTheOldestFirst)
{
    const auto cookie = [](std::u16string_view name, size_t length, char16_t fill = u'x') {
        return std::u16string(name) + u"=" + std::u16string(length, fill);
    };
    // One cookie may take 4096 bytes as sent, with its name and equals sign: b with 4094 fits,
    // while a with 4095 is refused and leaves the old a=1. 中 counts two bytes, so 2047 of them fit
    // and 2048 do not. Two cookies of 3000 fit together and a third pushes out the oldest. Setting
    // a again makes it newer than b, so b goes.
    const std::pair<std::vector<std::u16string>, std::u16string_view> cases[] = {
        {{u"a=1", cookie(u"a", 4095), cookie(u"b", 4094)}, u"a:1,b:4094"},
        {{cookie(u"k", 2047, u'中'), cookie(u"l", 2048, u'中')}, u"k:2047"},
        {{cookie(u"a", 3000), cookie(u"b", 3000), cookie(u"c", 3000)}, u"b:3000,c:3000"},
        {{cookie(u"a", 3000), cookie(u"b", 3000), cookie(u"a", 2999), cookie(u"c", 3000)}, u"a:2999,c:3000"},
        {{cookie(u"a", 3000), cookie(u"b", 3000), u"a=deleted", cookie(u"c", 3000)}, u"b:3000,c:3000"},
    };
    for (const auto& [texts, kept] : cases) {
        ZQCCookieJar jar;
        for (const std::u16string& text : texts)
            jar.SetCookies(text);
        EXPECT_EQ(Shape(jar.BuildCookieString()), kept);
    }
}

TEST_F(CookieTest, AHostKeepsItsNewestCookiesFromVisitToVisit)
{
    // The names fall as the cookies are set, so that the order of their names is not that of their age.
    for (int visit = 0; visit < 10; ++visit) {
        // The jar is let go after each visit, so the age of its cookies has to survive the way
        // through the store.
        const CookieJarRef jar = store.GetJar(u"shop.example");
        for (int cookie = 0; cookie < 80; ++cookie)
            jar->SetCookies(Format(u"c%d=%d; path=/", 999 - 80 * visit - cookie, visit));
    }
    // The last visit sets c279 down to c200, and the 50 newest of them are c249 to c200.
    EXPECT_EQ(GetCookieForUrl(u"shop.example"), Numbered(200, 249, 9));
}

TEST_F(CookieTest, TheCookiesOfRelatedDomainsTogetherStayWithinTheHeaderBound)
{
    const std::u16string big(3000, u'x');
    for (const std::u16string_view host : {u".b.c", u"b.c", u"www.b.c"})
        Set(host, Format(u"%s1=%s;%s2=%s", host, big, host, big));
    const CookieJarRef own = store.GetJar(u"www.b.c");

    const std::u16string header = own->GetCookieHeader();
    EXPECT_LE(SentBytes(header), kMaxCookieTextBytes);
    EXPECT_EQ(Shape(header), u"www.b.c1:3000,www.b.c2:3000");
}

TEST_F(CookieTest, AFullHostStillSendsTheCookiesOfItsDomain)
{
    Set(u".b.c", u"login=1");
    const CookieJarRef own = store.GetJar(u"www.b.c");
    own->SetCookies(Numbered(1, 60, 1));
    // The limit of 50 holds for the host's own cookies, c11 to c60; the domain's cookie comes on
    // top and last.
    EXPECT_EQ(own->GetCookieHeader(), Numbered(11, 60, 1) + u";login=1");
}

TEST_F(CookieTest, AnOverfilledRecordIsCutBackWhenItsHostIsNextUsed)
{
    // Saved straight to the file, past the limits of a jar: 720 cookies, of which the last 50 are
    // kept.
    ZQCCookieFile().Save({{u"shop.example", Numbered(100, 819, 1)}});
    EXPECT_EQ(GetCookieForUrl(u"shop.example"), Numbered(770, 819, 1));
    const std::vector<ZQCCookieFile::Record> records = ZQCCookieFile().GetRecords();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].cookies, Numbered(770, 819, 1));
}

TEST_F(CookieTest, TheLastReleaseWritesTheRecordBehindThoseUsedBefore)
{
    EXPECT_EQ(GetCookieForUrl(u"unknown/x"), u"");
    CookieJarRef held = store.GetJar(u"b.c");
    Set(u"b.c", u"x=longer");
    // `held` still refers to the jar, so the Set above was not its last release. The unknown host
    // leaves no record either.
    EXPECT_EQ(File(), "");

    held.reset();
    Set(u"b.c", u"x=1");
    Set(u"d", u"y=中");
    EXPECT_EQ(File(), kRecordOfB + kRecordOfD);
    // The same value again is no change, so the record stays where it is. The x=2 and x=1 below
    // end with the same text, but both are changes and take the record behind that of d.
    Set(u"b.c", u"x=1");
    EXPECT_EQ(File(), kRecordOfB + kRecordOfD);
    Set(u"b.c", u"x=2");
    Set(u"b.c", u"x=1");
    EXPECT_EQ(File(), kRecordOfD + kRecordOfB);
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
    // The held jar counts before the file, which still has x=1 until the release.
    EXPECT_EQ(GetCookieForUrl(u"a.b.c"), u"");
    jar.reset();
    EXPECT_EQ(GetCookieForUrl(u"a.b.c"), u"");
    // Six bytes fewer than kRecordOfB: the text x=1, two bytes a character, is gone but the record
    // of the host stays.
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
    // After DeleteAll a jar that is still held takes cookies, but its last release must not bring
    // the file back.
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

TEST_F(CookieTest, AFileThatCannotBeReadKeepsTheCookiesInMemoryAndIsNotOverwritten)
{
    WriteFile(kRecordOfB);
    {
        const UnreadableFile unreadable(device.AppPath("Data/WebCookies.dat"));
        Set(u"d", u"y=中");
        EXPECT_EQ(GetCookieForUrl(u"d"), u"y=中");
        EXPECT_EQ(GetCookieForUrl(u"b.c"), u"");
    }
    EXPECT_EQ(File(), kRecordOfB);

    // Once the file can be read again, the next save brings in what it missed.
    Set(u"e", u"z=1");
    EXPECT_THAT(File(), testing::StartsWith(kRecordOfB + kRecordOfD));
}

TEST_F(CookieTest, ASaveThatFailsKeepsTheCookiesAndIsTriedAgain)
{
    WriteFile(kRecordOfB);
    {
        const FileSizeLimit fullDisk(kRecordOfB.size());
        Set(u"d", u"y=中");
        EXPECT_EQ(GetCookieForUrl(u"d"), u"y=中");
        Set(u"b.c", u"x=2");
        EXPECT_EQ(GetCookieForUrl(u"b.c"), u"x=2");
        store.DeleteHost(u"b.c");
    }
    EXPECT_EQ(File(), kRecordOfB);

    Set(u"b.c", u"x=1");
    // d, which the failed saves left in memory, is written too; b.c was used last and comes after
    // it.
    EXPECT_EQ(File(), kRecordOfD + kRecordOfB);
    EXPECT_EQ(GetCookieForUrl(u"d"), u"y=中");
}

TEST_F(CookieTest, TheStoreLetsGoOfTheHostsUsedLongestAgo)
{
    const std::u16string big(4000, u'x');
    const std::pair<std::u16string, int> cases[] = {
        {Numbered(1, 50, 1), 60},                              // 3,000 cookies
        {Format(u"a=%s;b=%s", big, big), 1024 * 1024 / 16100}, // a megabyte of file
    };
    for (const auto& [cookies, fitting] : cases) {
        store.DeleteAll();
        const auto host = [](int number) { return Format(u"h%d.example", number); };
        for (int number = 0; number < fitting; ++number)
            Set(host(number), cookies);
        // Getting the jar counts as a use though it changes no cookie, so host 0 becomes the
        // newest and host 1 the first to go.
        store.GetJar(host(0));
        for (int number = fitting; number < fitting + 3; ++number)
            Set(host(number), cookies);

        const std::vector<ZQCCookieFile::Record> records = ZQCCookieFile().GetRecords();
        size_t stored = 0;
        for (const ZQCCookieFile::Record& record : records)
            stored += SplitCookiePairs(std::u16string_view(record.cookies)).size();
        EXPECT_LE(stored, kMaxStoredCookies);
        EXPECT_LE(File().size(), kMaxCookieFileBytes);
        EXPECT_GE(records.size(), fitting - 1);

        // A jar sorts by name, c1 before c10 before c2, so the expected text is built by a jar and
        // not taken from `cookies`.
        ZQCCookieJar expected;
        expected.SetCookies(cookies);
        EXPECT_EQ(GetCookieForUrl(host(0)), expected.BuildCookieString());
        EXPECT_EQ(GetCookieForUrl(host(1)), u"");
        EXPECT_EQ(GetCookieForUrl(host(fitting + 2)), expected.BuildCookieString());
    }
}

TEST_F(CookieTest, TheHostsUsedLastKeepTheirCookiesOverRestarts)
{
    // Three runs, each ended by the save at close: the first sets the cookies, just short of the store's
    // megabyte; the second only visits wap.a; the third sets one more cookie, on a host of its own.
    const std::u16string big(4000, u'x');
    const auto filler = [](int number) { return Format(u"wap.f%02d", number); };
    Set(u"wap.a", u"login=1");
    Set(u"wap.b", u"login=2");
    for (int number = 0; number < 65; ++number)
        Set(filler(number), Format(u"a=%s;b=%s", big, big));
    ASSERT_EQ(StoredHosts().size(), 67);
    ASSERT_TRUE(store.Save());

    store.StartNewRun();
    // This visit changes no cookie, yet the save after it must record that wap.a was used last.
    EXPECT_EQ(GetCookieForUrl(u"wap.a"), u"login=1");
    ASSERT_TRUE(store.Save());

    store.StartNewRun();
    Set(u"wap.new", u"c=" + big);
    ASSERT_TRUE(store.Save());
    EXPECT_LE(File().size(), kMaxCookieFileBytes);
    // The 65 fillers take some 16,000 bytes each and leave about 5,000 free, while wap.new needs
    // over 8,000. wap.b, now used longest ago, goes first but frees too little, so filler 0
    // follows.
    std::vector<std::u16string> kept{u"wap.f01"};
    for (int number = 2; number < 65; ++number)
        kept.push_back(filler(number));
    kept.insert(kept.end(), {u"wap.a", u"wap.new"});
    EXPECT_EQ(StoredHosts(), kept);
}

TEST_F(CookieTest, AJarStillHeldAtTheSaveWasUsedLast)
{
    // The page of wap.a stays on the screen while another window sets cookies on wap.b.
    Set(u"wap.a", u"a=1");
    Set(u"wap.b", u"b=1");
    store.StartNewRun();
    const CookieJarRef shown = store.GetJar(u"wap.a");
    Set(u"wap.b", u"b=2");
    ASSERT_TRUE(store.Save());
    // wap.a was fetched before wap.b was set, but it is held until the save, which puts it last.
    EXPECT_EQ(StoredHosts(), (std::vector<std::u16string>{u"wap.b", u"wap.a"}));
}

TEST_F(CookieTest, TheSaveAtCloseWritesWhatTheFileLacksAndNothingElse)
{
    WriteFile(kRecordOfB);
    const CookieJarRef held = store.GetJar(u"d");
    {
        // Nothing can be written to a file under a limit of 0, so both changes stay in memory and
        // Save reports failure.
        const FileSizeLimit fullDisk(0);
        Set(u"b.c", u"x=2");
        held->SetCookies(u"y=中");
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(File(), kRecordOfB);
    {
        const UnreadableFile unreadable(device.AppPath("Data/WebCookies.dat"));
        EXPECT_FALSE(store.Save());
    }
    ASSERT_TRUE(store.Save());
    const std::string saved = "\x18\0\0\0\x24\0\0\0\x18\0\0\0\6\0\0\0\x1E\0\0\0\6\0\0\0b\0.\0c\0x\0=\0002\0"s;
    EXPECT_EQ(File(), saved + kRecordOfD);

    // Neither an unchanged store nor the release of a jar that the close has saved writes again.
    {
        const FileSizeLimit fullDisk(0);
        // Writing is impossible here, so success means that Save had nothing to write.
        EXPECT_TRUE(store.Save());
    }
    const UnreadableFile unreadable(device.AppPath("Data/WebCookies.dat"));
    EXPECT_TRUE(store.Save());
}
