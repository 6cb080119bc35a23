/*
 * Checks the text side of HTTP without a connection: splitting and encoding addresses, resolving
 * references, finding header lines, and masking and merging cookies. Results are compared as raw
 * bytes, so spaces, order and escapes all count.
 */
#include "net/Url.h"
#include "net/http/HttpHeaderList.h"
#include "net/http/HttpResponse.h"

#include <gmock/gmock.h>

TEST(HttpUrl, SplitsHostPortAndPath)
{
    // The host follows the last @ before the path, and the fragment is cut off first, so
    // "h:0#@other/" gives h. Port 65616 is 65536 + 80 and would pass for 80 if it were cut to 16
    // bits.
    const std::pair<std::string_view, std::optional<ZQCUrl>> cases[] = {
        {"HTTP://Example:8080/a/b?c", ZQCUrl{"Example", "/a/b?c", 8080}},
        {"https://h", ZQCUrl{"h", "/", 80, true}},
        {"h?x=/y", ZQCUrl{"h", "/?x=/y"}},
        {"h:0#@other/", ZQCUrl{"h"}},
        {"http://evil.com:80@bank.com/", ZQCUrl{"bank.com"}},
        {"http://a@b@c/d@e", ZQCUrl{"c", "/d@e"}},
        {"", {}},
        {"http:///x", {}},
        {"ftp://f/x", {}},
        {"http://h:65616/", {}},
        {"http://h\r\nX/", {}},
        {"h/\xD6\xD0 \x7F~?q=\xFF", ZQCUrl{"h", "/%D6%D0%20%7F~?q=%FF"}},
    };
    for (const auto& [text, url] : cases)
        EXPECT_EQ(ZQCUrl::Parse(text), url) << text;
}

TEST(HttpUrl, ACharacterThatTheCodePageLacksEndsNeitherHostNorPath)
{
    using namespace std::literals;
    EXPECT_EQ(ZQCUrl::Parse(u"http://evil.com☃@bank.com/"), ZQCUrl{"bank.com"});
    // The sv suffix keeps what follows the null character; as a plain literal the text would end
    // there and name the wrong host.
    EXPECT_EQ(ZQCUrl::Parse(u"http://evil.com\0@bank.com/"sv), ZQCUrl{"bank.com"});
    // A character of the code page keeps its two bytes, D6 D0. The others become their UTF-8
    // bytes, already percent-encoded.
    EXPECT_EQ(ToRequestAddress(u"h/中한😀?q"), "h/\xD6\xD0%ED%95%9C%F0%9F%98%80?q");
    EXPECT_EQ(ToRequestAddress(u"a\0\x7F"sv), "a%00\x7F");
}

TEST(HttpUrl, ResolvesAReferenceWithoutTouchingItsBytes)
{
    const ZQCUrl base{"h", "/dir/page?q", 81};
    EXPECT_EQ(base.Resolve("/\xE4\xB8\xAD\xFF"), "http://h:81/\xE4\xB8\xAD\xFF");
    EXPECT_EQ(base.Resolve("//other/x"), "http://other/x");
    EXPECT_EQ(base.Resolve("http://localhost/x"), "http://localhost/x");
}

TEST(HttpHeader, NamesMatchWholeAtTheStartOfALine)
{
    const ZQCHttpResponse response(
        "HTTP/1.1 200 OK\r\nX-Content-Type-Options: nosniff\r\nContent-Type-X: no\r\n"
        "Note: Content-Type: no\r\ncontent-type:  text/html \r\nA: 1\r\nA:2\r\nCut: o");
    EXPECT_EQ(response.Find("Content-Type"), "text/html");
    EXPECT_THAT(response.FindAll("a"), testing::ElementsAre("1", "2"));
    // The last line has no line end, so it counts as cut off and its value is not given out.
    EXPECT_EQ(response.Find("Cut"), std::nullopt);
}

TEST(HttpHeader, CookiesAreMaskedForTheDebugger)
{
    EXPECT_EQ(MaskCookies("GET /\r\ncookie: a=1\r\nHost: h\r\nSet-Cookie: b=2"),
              "GET /\r\ncookie: ***\r\nHost: h\r\nSet-Cookie: ***\r\n");
}

TEST(HttpHeader, MergedCookiesAreSortedAsTheirNamesAreWritten)
{
    EXPECT_EQ(MergeCookieString("", "x=1; path=/;y=2; Expires=never; secure"), "x=1;y=2");
    // The space stays part of the name, and " b" sorts before "a".
    EXPECT_EQ(MergeCookieString("a=1; b=2", ""), " b=2;a=1");
    EXPECT_EQ(MergeCookieString("a=1; b=2", "b=3=4"), "a=1;b=3=4");
}

TEST(HttpHeader, ARedirectsCookiesKeepToTheBoundsOfAHeader)
{
    std::string many;
    for (int cookie = 60; cookie < 120; ++cookie)
        many += "c" + std::to_string(cookie) + "=1;";
    // The cookies of several hosts meet in a header, so only its bytes are bounded.
    const std::string merged = MergeCookieString("b=1", many);
    // Sixty cookies and b=1. Names sort as text, so c100 comes before c60 and c99 is last.
    EXPECT_EQ(std::ranges::count(merged, '='), 61);
    EXPECT_THAT(merged, testing::AllOf(testing::StartsWith("b=1;c100=1;"), testing::EndsWith(";c99=1")));

    const std::string full(4094, 'x');
    // The new cookie takes 4098 bytes and is left out. Below, each cookie takes 4096 and fits
    // alone but not with the other, and the one that has just arrived is kept.
    EXPECT_EQ(MergeCookieString("a=1", "big=" + full), "a=1");
    EXPECT_EQ(MergeCookieString("a=" + full, "b=" + full), "b=" + full);
}
