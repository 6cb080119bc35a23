#include "foundation/Url.h"

#include "foundation/HostSuffix.h"
#include "foundation/UrlParts.h"
#include "platform/kernel/CodePage.h"
#include "support/TestDevice.h"

#include <gmock/gmock.h>

TEST(Url, PartsAreAssembled)
{
    ZQCUrlParts parts{.scheme = u"http", .host = u"a", .port = u"80", .path = u"/x"};
    EXPECT_EQ(parts.ToString(true), u"http://a/x");
    parts.port = u"8080";
    parts.userInfo = u"me:pw";
    EXPECT_EQ(parts.ToString(false), u"http://me:pw@a:8080/x");
    parts.complete = u"app:home";
    EXPECT_EQ(parts.ToString(true), u"app:home");
    EXPECT_EQ(parts.ToString(false), u"/x");
}

TEST(Url, EncodesAnsiBytes)
{
    EXPECT_EQ(UrlEncodeW(u"a #&=中%[z{~"), u"a%20#&=%D6%D0%25%5Bz%7B%7E");
}

TEST(Url, DecodesBothEncodings)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"%E4%B8%AD|%D6%D0|100%|%zz", u"中|中|100%|%zz"},
        {u"%41%e4%b8%ad%42 a%2", u"A中B a%2"},
        {u"%C3%A9", u"茅"},
        {u"%81A", u"丄"},
        {u"한😀%20%ED%95%9C", u"한😀 한"},
    };
    for (const auto& [encoded, text] : cases)
        EXPECT_EQ(UrlDecodeW(encoded), text);
}

TEST(Url, KindsOfAddress)
{
    EXPECT_TRUE(IsGbzaUrl(u"http://h/a.gbza?x=b.c"));
    EXPECT_FALSE(IsGbzaUrl(u"http://h/a.GBZA"));
    EXPECT_TRUE(IsGbzUrl(u"a.gbz"));
    EXPECT_FALSE(IsGbzUrl(u".gbz"));
    EXPECT_TRUE(IsLocalHomePageUrl(u"http://h/mowen.gbza"));
    EXPECT_FALSE(IsLocalHomePageUrl(u"mowen.gbza"));

    const TestDevice plain;
    EXPECT_TRUE(IsWapHostUrl(u"WAP.example"));
    EXPECT_FALSE(IsWapHostUrl(u"http://swap.example"));
    EXPECT_FALSE(IsWapHostUrl(u"http://.example"));
    const TestDevice withPrefix(DeviceKind::Touch, "[portal]\nmessaging_prefix = im");
    EXPECT_TRUE(IsWapHostUrl(u"http://IM.example"));
    EXPECT_FALSE(IsWapHostUrl(u"http://img.example"));
}

TEST(Url, AFileNameCannotLeaveItsFolder)
{
    EXPECT_EQ(GetUrlFileName(u"http://h/d/new.CAB?part=1", u".CAB"), u"new.CAB");
    EXPECT_EQ(GetUrlFileName(u"new.CAB", u".CAB"), u"new.CAB");
    for (const char16_t* url :
         {u"http://h/a.cab", u"http://h/..\\Data\\a.CAB", u"http://h/a\".CAB", u"http://h/a\n.CAB"})
        EXPECT_EQ(GetUrlFileName(url, u".CAB"), u"");
}

TEST(Url, AddressesAreToldFromSearchWords)
{
    for (const char16_t* text : {u"m.example.com/path", u"Http://News.Example.CN:8080/", u"www.company.com",
                                 u"a.zw", u"192.168.1.1", u"10.0.0.1:8080", u"1.2.3.4:80/x", u"1.2.3."})
        EXPECT_TRUE(IsUrlLike(text)) << WideToUtf8(text);
    for (const char16_t* text : {u"", u"hello world", u".com", u"a.cnx", u"/a.com", u"x/a.com", u"1.2.3",
                                 u"1234.1.1.1", u"1..2.3.4", u"1.2.3.4.5.6"})
        EXPECT_FALSE(IsUrlLike(text)) << WideToUtf8(text);

    EXPECT_EQ(MatchGenericSuffix(u"a.com.cn"), 14);
    EXPECT_EQ(MatchGenericSuffix(u"a.net.com"), 1);
    EXPECT_EQ(MatchGenericSuffix(u"a.sc"), 109);
    EXPECT_EQ(MatchHostSuffix(u"a.zw"), 240);
}
