/*
 * Checks how addresses are assembled, escaped, decoded and told apart, by pairs of input and
 * expected result. Much of it turns on the charset: the same characters or escapes are tried as
 * UTF-8, in the ANSI code page and as GB18030, and characters that the code page lacks need a form
 * of their own. Loops over tables print the failing input as UTF-8.
 */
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
    // With true, the complete address replaces the parts. With false, only the path comes back,
    // although host, port and user info are still set.
    parts.complete = u"app:home";
    EXPECT_EQ(parts.ToString(true), u"app:home");
    EXPECT_EQ(parts.ToString(false), u"/x");
}

TEST(Url, EncodesAnsiBytes)
{
    // The marks #, & and = pass unchanged, so a query keeps its separators, but % becomes %25, so
    // encoding a text twice changes it twice. The Chinese character gives its two code page bytes.
    EXPECT_EQ(UrlEncodeW(u"a #&=中%[z{~"), u"a%20#&=%D6%D0%25%5Bz%7B%7E");
}

TEST(Url, DecodesInTheCharsetOrGuessesRunByRun)
{
    struct Case {
        std::u16string_view encoded;
        std::optional<UrlCharset> charset;
        std::u16string_view text;
    };
    // Without a charset each run of escapes is judged by itself: E4 B8 AD reads as UTF-8, D6 D0 as
    // the code page. C3 A9 would be valid in both and goes to the code page; é comes out only when
    // UTF-8 is stated. In %81A the plain letter A is the second byte of the character. Broken
    // escapes such as %zz or a final %2 stay as written.
    const Case cases[] = {
        {u"%E4%B8%AD|%D6%D0|100%|%zz", std::nullopt, u"中|中|100%|%zz"},
        {u"%41%e4%b8%ad%42 a%2", std::nullopt, u"A中B a%2"},
        {u"%C3%A9", std::nullopt, u"茅"},
        {u"%81A", std::nullopt, u"丄"},
        {u"한😀%20%ED%95%9C", std::nullopt, u"한😀 한"},
        {u"%C3%A9 %E4%B8%AD 中%", UrlCharset::Utf8, u"é 中 中%"},
        {u"%D6%D0%81A 中%4", UrlCharset::Ansi, u"中丄 中%4"},
        // What the code page lacks stays as it is.
        {u"%D6%D0한😀%26%B0%A1", UrlCharset::Ansi, u"中한😀&啊"},
        {u"%D6%D0%83%36%84%33%94%39%FC%36|%95%32", UrlCharset::Gb18030, u"中한😀|\uFFFD"},
    };
    for (const auto& [encoded, charset, text] : cases)
        EXPECT_EQ(UrlDecodeW(encoded, charset), text) << WideToUtf8(encoded);
    EXPECT_EQ(PercentDecode("%41%2%zz%d6%D0"), "A%2%zz\xD6\xD0");
}

TEST(Url, AnAddressKeepsItsEscapesAndEscapesItsCharactersInTheCharset)
{
    // Escapes already present stay as they are, and the fragment is written in UTF-8 here for each
    // charset. In the path, a character that the code page lacks falls back to UTF-8. In the query
    // it becomes a decimal reference, U+D55C being 54620, whose &, # and ; are escaped too so that
    // they do not split the query. In %836 the second byte is 0x36, the digit 6, which needs no
    // escape.
    constexpr std::u16string_view kAddress = u"http://a/塔한?q=%CA%D6%3A:%41 x&r=한😀\x7F?#한";
    EXPECT_EQ(EscapeAddressCharacters(kAddress, UrlCharset::Utf8),
              u"http://a/%E5%A1%94%ED%95%9C?q=%CA%D6%3A:%41%20x&r=%ED%95%9C%F0%9F%98%80%7F?#%ED%95%9C");
    // The code page has no Hangul, and a query in it takes a character's reference in its place.
    EXPECT_EQ(EscapeAddressCharacters(kAddress, UrlCharset::Ansi),
              u"http://a/%CB%FE%ED%95%9C?q=%CA%D6%3A:%41%20x&r=%26%2354620%3B%26%23128512%3B%7F?#%ED%95%9C");
    // GB18030 has four bytes for each, but the path and the fragment are not read in it.
    EXPECT_EQ(EscapeAddressCharacters(kAddress, UrlCharset::Gb18030),
              u"http://a/%CB%FE%ED%95%9C?q=%CA%D6%3A:%41%20x&r=%836%843%949%FC6%7F?#%ED%95%9C");
    // The euro is one byte of the code page, and two others of GB18030.
    EXPECT_EQ(EscapeAddressCharacters(u"/€?q=€", UrlCharset::Ansi), u"/%80?q=%80");
    EXPECT_EQ(EscapeAddressCharacters(u"/€?q=€", UrlCharset::Gb18030), u"/%A2%E3?q=%A2%E3");
}

TEST(Url, TextInTheCodePageNamesWhatItLacksByItsReference)
{
    // Only missing characters become references; an & or # in the text passes unchanged. A lone
    // surrogate is replaced by U+FFFD first, hence 65533.
    EXPECT_EQ(EncodeInCharset(u"中한😀&#", UrlCharset::Ansi), "\xD6\xD0&#54620;&#128512;&#");
    // The euro takes one byte of the code page.
    EXPECT_EQ(EncodeInCharset(u"€?한\xD800z", UrlCharset::Ansi), "\x80?&#54620;&#65533;z");
    EXPECT_EQ(EncodeInCharset(u"中한", UrlCharset::Utf8), "\xE4\xB8\xAD\xED\x95\x9C");
    EXPECT_EQ(EncodeInCharset(u"中文", UrlCharset::Ansi), "\xD6\xD0\xCE\xC4");
    // GB18030 lacks nothing.
    EXPECT_EQ(EncodeInCharset(u"中한😀&#", UrlCharset::Gb18030), "\xD6\xD0\x83\x36\x84\x33\x94\x39\xFC\x36&#");
}

TEST(Url, KindsOfAddress)
{
    // The query is left out of the comparison, case counts, and a bare extension without a name
    // does not match.
    EXPECT_TRUE(IsGbzaUrl(u"http://h/a.gbza?x=b.c"));
    EXPECT_FALSE(IsGbzaUrl(u"http://h/a.GBZA"));
    EXPECT_TRUE(IsGbzUrl(u"a.gbz"));
    EXPECT_FALSE(IsGbzUrl(u".gbz"));
    EXPECT_TRUE(IsLocalHomePageUrl(u"http://h/mowen.gbza"));
    EXPECT_FALSE(IsLocalHomePageUrl(u"mowen.gbza"));

    // The devices are not passed to IsWapHostUrl, but the configured prefix reaches it through
    // them, so each must exist before the calls that rely on it. The prefix must be the whole
    // first label: swap and img do not match wap and im.
    const TestDevice plain;
    EXPECT_TRUE(IsWapHostUrl(u"WAP.example"));
    EXPECT_FALSE(IsWapHostUrl(u"http://swap.example"));
    EXPECT_FALSE(IsWapHostUrl(u"http://.example"));
    const TestDevice withPrefix(DeviceKind::Touch, "[portal]\nmessaging_prefix = im");
    EXPECT_TRUE(IsWapHostUrl(u"http://IM.example"));
    EXPECT_FALSE(IsWapHostUrl(u"http://img.example"));
}

TEST(Url, AnAddressOfAnotherSchemeIsToldFromAHostWithItsPort)
{
    // Text after the colon that is no port marks a scheme, as in localhost:x/. Digits alone do not
    // settle it, since sms:10086 is a scheme too. Leading blanks do not hide a scheme.
    for (const char16_t* other :
         {u"ftp://h/a", u"mailto:张三@h.cn", u"JavaScript:alert(1)", u"wtai://wp/ap;1", u"file:///a.wml",
          u"sms:10086", u"localhost:x/", u" javascript:alert(1)", u"  mailto:a@b.cn", u"\t\nftp://h/a"})
        EXPECT_TRUE(IsOtherSchemeUrl(std::u16string_view(other))) << WideToUtf8(other);
    // A port may be followed by the end, a slash, a question mark or a hash. A colon later in the
    // path or query does not count.
    for (const char16_t* fetched :
         {u"http://h/", u"HTTPS://h/", u"localhost:8080/a", u"wap.h.cn:80", u"wap.h.cn:80?x=1",
          u"localhost:8080#a", u"/a:b", u"a.wml?x=1:2", u"@top", u"中:x", u""})
        EXPECT_FALSE(IsOtherSchemeUrl(std::u16string_view(fetched))) << WideToUtf8(fetched);
}

TEST(Url, AFileNameCannotLeaveItsFolder)
{
    EXPECT_EQ(GetUrlFileName(u"http://h/d/new.CAB?part=1", u".CAB"), u"new.CAB");
    EXPECT_EQ(GetUrlFileName(u"new.CAB", u".CAB"), u"new.CAB");
    // A backslash, quote or line break in the name gives an empty result, and so does an extension
    // in the wrong case. Callers must expect the empty name.
    for (const char16_t* url :
         {u"http://h/a.cab", u"http://h/..\\Data\\a.CAB", u"http://h/a\".CAB", u"http://h/a\n.CAB"})
        EXPECT_EQ(GetUrlFileName(url, u".CAB"), u"");
}

TEST(Url, AddressesAreToldFromSearchWords)
{
    // Without http or https, a host needs a known suffix or a numeric form; 1.2.3. passes with its
    // last dot, 1.2.3 does not. With one of the two, a single label such as intranet is enough. A
    // blank is accepted in the query but not in the host.
    for (const char16_t* text : {u"m.example.com/path", u"Http://News.Example.CN:8080/", u"www.company.com",
                                 u"a.zw", u"192.168.1.1", u"10.0.0.1:8080", u"1.2.3.4:80/x", u"1.2.3.",
                                 u"http://intranet/x", u"HTTPS://wap.localhost:10000", u"http://h?q=a b"})
        EXPECT_TRUE(IsUrlLike(text)) << WideToUtf8(text);
    for (const char16_t* text :
         {u"", u"hello world", u".com", u"a.cnx", u"/a.com", u"x/a.com", u"1.2.3", u"1234.1.1.1", u"1..2.3.4",
          u"1.2.3.4.5.6", u"http://", u"http:// a", u"http://a b", u"https://:80/x", u"ftp://intranet/x"})
        EXPECT_FALSE(IsUrlLike(text)) << WideToUtf8(text);

    EXPECT_EQ(MatchGenericSuffix(u"a.com.cn"), 14);
    EXPECT_EQ(MatchGenericSuffix(u"a.net.com"), 1);
    EXPECT_EQ(MatchGenericSuffix(u"a.sc"), 109);
    EXPECT_EQ(MatchHostSuffix(u"a.zw"), 240);
}
