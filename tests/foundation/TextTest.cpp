#include "foundation/Text.h"

#include "foundation/Format.h"
#include "foundation/Md5.h"
#include "platform/kernel/CodePage.h"

#include <climits>

#include <gmock/gmock.h>

TEST(Format, FollowsPrintfWithAnyTextAndNumber)
{
    enum class Kind : uint8_t { Third = 3 };
    EXPECT_EQ(Format(u"%s|%s|%.1s|%c|100%%", u"宽", std::string("窄"), u"ab", u'字'), u"宽|窄|a|字|100%");
    EXPECT_EQ(Format("%03d|%-3d|%3d|%lld|%u|%d", -5, 5, Kind::Third, INT64_MIN, -1, true),
              "-05|5  |  3|-9223372036854775808|4294967295|1");
    EXPECT_EQ(Format("%08X|%x|%02x|%0.2f", 0xBEEF, -1, '\xE5', 0.5), "0000BEEF|ffffffff|e5|0.50");
    EXPECT_EQ(Format("%d %s %d%", "text", 7), "text 7 ");
}

TEST(Text, EachBlankIsTrimmedOnceInOrder)
{
    EXPECT_EQ(Trimmed(u"  \uA1A1\u3000abc\u3000 "), u"abc");
    EXPECT_EQ(Trimmed(u"\u3000 abc \u3000"), u" abc ");
    EXPECT_EQ(Trimmed(u"   "), u"");
    EXPECT_EQ(Trimmed(" \xA1\xA1"
                      "010 "),
              "010");

    std::u16string line = u"\uFEFF a\r\nb\t ";
    CleanLineText(line);
    EXPECT_EQ(line, u"ab");
}

TEST(Text, ComparesFoldOnlyAsciiLetters)
{
    EXPECT_EQ(ComparePrefixNoCase(u"ABC.Example", u"abc."), PrefixRelation::Longer);
    EXPECT_EQ(ComparePrefixNoCase(u"", u""), PrefixRelation::Equal);
    EXPECT_EQ(ComparePrefixNoCase(u"Ａ", u"ａ"), PrefixRelation::Different);
    EXPECT_TRUE(IsStartsWithNoCase(u"ab", u"abc", true));
    EXPECT_FALSE(IsStartsWithNoCase(u"ab", u"abc"));
    EXPECT_TRUE(IsEndsWithNoCase(u".A.cn", u"www.a.CN"));
    EXPECT_FALSE(IsEndsWithNoCase(u"www.a.cn", u".b.cn"));
    EXPECT_EQ(WcsStrNoCase(u"aaAB", u"ab"), 2U);
    EXPECT_EQ(WcsStrNoCase(u"", u""), 0U);
    EXPECT_EQ(StrStrNoCaseA("Content-Typ", "content-type"), std::string::npos);
}

TEST(Text, SameTextFoldsTheCaseOfEveryScriptButNeverMeetsAsciiFromBeyondIt)
{
    const struct {
        std::u16string_view a;
        std::u16string_view b;
        bool same;
    } cases[] = {
        {u"ÄB", u"äb", true},
        {u"Straße", u"STRAßE", true},
        {u"ŸŁŃ", u"ÿłń", true},
        {u"ΣΟΦΊΑ", u"σοφία", true},
        {u"ς", u"Σ", true},
        {u"Привет", u"пРИВЕТ", true},
        {u"Ёж", u"ёЖ", true},
        {u"ＡＢ", u"ａｂ", true},
        {u"中文Ab", u"中文aB", true},
        {u"", u"", true},
        {u"lınk.com", u"LINK.COM", false},
        {u"İ", u"i", false},
        {u"ſet", u"SET", false},
        {u"\u212Aey", u"key", false},
        {u"Ａ", u"A", false},
        {u"ä", u"a", false},
        {u"ab", u"abc", false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(IsSameText(each.a, each.b), each.same) << WideToUtf8(each.a) << " " << WideToUtf8(each.b);
        EXPECT_EQ(IsSameText(each.b, each.a), each.same) << WideToUtf8(each.b) << " " << WideToUtf8(each.a);
    }
}

TEST(Text, InsertedTextIsNotReplacedAgain)
{
    std::u16string text = u"aaa";
    EXPECT_TRUE(ReplaceAllW(text, u"a", u"aa"));
    EXPECT_TRUE(ReplaceFirstW(text, u"aa", u"b"));
    EXPECT_FALSE(ReplaceAllW(text, u"", u"x"));
    EXPECT_FALSE(ReplaceFirstW(text, u"c", u"x"));
    EXPECT_EQ(text, u"baaaa");
}

TEST(Text, NumbersAndSizes)
{
    EXPECT_EQ(ParseInt(u" \t-12px"), -12);
    EXPECT_EQ(ParseInt("x1"), 0);
    EXPECT_EQ(ParseInt("99999999999999999999999"), INT_MAX);
    EXPECT_EQ(IntToString(-1, 16), "FF");
    EXPECT_EQ(IntToString(5, 16), "05");

    const std::pair<uint64_t, const char16_t*> sizes[] = {{0, u"0.00K"},    {1024, u"1.00K"},
                                                          {1025, u"1K"},    {1048576, u"1024K"},
                                                          {1048577, u"1M"}, {uint64_t{5} << 30, u"5120M"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(FormatByteSize(bytes), text);
}

TEST(Text, NextPageLinksMatchExactly)
{
    EXPECT_TRUE(IsNextPageLinkText(u"[下节]"));
    EXPECT_FALSE(IsNextPageLinkText(u"下一页 "));
    EXPECT_FALSE(IsNextPageLinkText(u""));
}

TEST(Md5, AgreesWithRfc1321)
{
    EXPECT_EQ(Md5HexA(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5HexA("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5HexA("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              "d174ab98d277d9f5a5611c2c9f419d9f");
    EXPECT_EQ(Md5HexA("1234567890123456789012345678901234567890"
                      "1234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_EQ(WideToAnsi(Md5HexW(u"中")), Md5HexA("\xD6\xD0"));
}
