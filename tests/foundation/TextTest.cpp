#include "foundation/Text.h"

#include "foundation/Format.h"
#include "foundation/Md5.h"
#include "platform/kernel/CodePage.h"

#include <climits>

#include <gmock/gmock.h>

using namespace std::literals;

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

TEST(Text, TheSearchWithoutCaseFindsTheFirstMatchWhereverItStands)
{
    // The text is looked at in blocks: each needle stands at every place of a text longer than a few of them,
    // behind a near miss of it, and the search must find it there and nowhere before.
    const struct {
        std::u16string_view needle;
        std::u16string_view written; ///< As the text has it.
        std::u16string_view nearMiss;
    } cases[] = {
        {u"ab", u"aB", u"Ax"},     {u"Latin", u"LATIN", u"lati"},
        {u"塔诺", u"塔诺", u"塔"}, {u"2468", u"2468", u"246"},
        {u"z", u"Z", u"y"},        {u"[", u"[", u"{"},
    };
    for (const auto& [needle, written, nearMiss] : cases) {
        for (size_t at = 0; at < 70; ++at) {
            std::u16string text = std::u16string(at, u'字') + std::u16string(written) + u"文字";
            if (at >= nearMiss.size()) text.replace(at - nearMiss.size(), nearMiss.size(), nearMiss);
            EXPECT_EQ(WcsStrNoCase(text, needle), at) << "at " << at;
            EXPECT_EQ(WcsStrNoCase(std::u16string_view(text).substr(0, at + written.size() - 1), needle),
                      std::u16string_view::npos)
                << "cut short at " << at;
        }
    }
    EXPECT_EQ(WcsStrNoCase(u"ab", u"abc"), std::u16string_view::npos);
    EXPECT_EQ(WcsStrNoCase(u"ab", u"AB"), 0U);
    EXPECT_EQ(StrStrNoCaseA("x-Gzip, \xb0\xc1\xa1", "GZIP"), 2U);
    // Not 0xC1, which is 0x20 more, and a byte beyond ASCII, which the narrow text holds as a negative one.
    EXPECT_EQ(StrStrNoCaseA(std::string(20, '\xc1') + "\xa1", "\xa1"), 20U);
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

TEST(Text, Utf8IsCheckedRepairedAndCutOnlyBetweenCharacters)
{
#define BROKEN "\xEF\xBF\xBD"
    const struct {
        std::string_view bytes;
        bool isUtf8;
        std::string_view repaired;
        size_t whole;
    } cases[] = {
        {"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", true, "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", 10},
        {"a\0b"sv, true, "a\0b"sv, 3},
        {"", true, "", 0},
        // Half a character at the end may be completed by what follows; inside, it is broken.
        {"a\xE4\xB8", false, "a" BROKEN, 1},
        {"\xF0\x9F\x98", false, BROKEN, 0},
        {"\xE4\xB8z", false, BROKEN "z", 3},
        // A lone continuation, an overlong form, a surrogate, a byte that leads nothing: never whole.
        {"a\xAD", false, "a" BROKEN, 2},
        {"\xC0\xAF", false, BROKEN BROKEN, 2},
        {"\xED\xA0\x80", false, BROKEN BROKEN BROKEN, 3},
        {"\xFF", false, BROKEN, 1},
    };
#undef BROKEN
    for (const auto& [bytes, isUtf8, repaired, whole] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
        EXPECT_EQ(IsUtf8(bytes), isUtf8);
        EXPECT_EQ(RepairUtf8(bytes), repaired);
        EXPECT_EQ(GetWholeUtf8Length(bytes), whole);
    }
}

TEST(Text, TheCodePageAndGb18030AreCutOnlyAfterAByteThatEndsACharacter)
{
    const struct {
        std::string_view bytes;
        size_t whole;
        size_t wholeGb18030;
    } cases[] = {
        {"a\xD6\xD0", 1, 1},        // the pair may go on as it is
        {"\xD6\xD0\x41", 3, 3},     // a byte below 0x80 ends a character, also as a pair's second
        {"\x80\xD6\xD0\xCE", 0, 0}, // 0x80 stands alone, and may also follow a lead byte
        {"\xD6\xFF\xCE", 2, 2},     // 0xFF is part of none
        {"a\x95\x32", 3, 1},        // in GB18030 the digit may go on as two more bytes
        {"\x95\x32\x82\x36", 4, 0}, // or end four
        {"a1\x95", 2, 2},           // a digit after a byte below 0x80 stands alone
        {"", 0, 0},
    };
    for (const auto& [bytes, whole, wholeGb18030] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
        EXPECT_EQ(GetWholeAnsiLength(bytes), whole);
        EXPECT_EQ(GetWholeGb18030Length(bytes), wholeGb18030);
    }
}

TEST(Text, TextThatNamesNoEncodingIsUtf8UnlessMostOfItsBytesBeyondAsciiDoNotDecode)
{
    const std::string gbk = WideToAnsi(u"<p>中文的网页</p>");
    const std::string utf8 = "<p>" + WideToUtf8(u"网页里的昵称被截") + "\xE4\xB8</p>";
    const std::string longAscii(2000, 'a');
    EXPECT_EQ(IsMeantAsUtf8(gbk, true), false);
    EXPECT_EQ(IsMeantAsUtf8(utf8, true), true);
    EXPECT_EQ(IsMeantAsUtf8(longAscii, true), true);
    // Until enough has come to tell.
    EXPECT_EQ(IsMeantAsUtf8(longAscii, false), std::nullopt);
    EXPECT_EQ(IsMeantAsUtf8("<p>" + WideToUtf8(u"网") + "</p>", false), std::nullopt);
    EXPECT_EQ(IsMeantAsUtf8(WideToAnsi(u"<p>网页"), false), std::nullopt);
    EXPECT_EQ(IsMeantAsUtf8("<p>" + WideToUtf8(u"网页") + "</p>", false), true);
    EXPECT_EQ(IsMeantAsUtf8(utf8, false), true);
    EXPECT_EQ(IsMeantAsUtf8(longAscii + gbk + longAscii, false), false);
    // A character that the sample cuts counts as whole.
    std::string sample = longAscii;
    while (sample.size() < longAscii.size() + 1024)
        sample += WideToUtf8(u"中");
    EXPECT_EQ(IsMeantAsUtf8(sample.substr(0, longAscii.size() + 1024), false), true);
}
