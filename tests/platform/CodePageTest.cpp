#include "platform/kernel/CodePage.h"

#include <gmock/gmock.h>

using namespace std::literals;

TEST(CodePage, AnsiIsCodePage936)
{
    EXPECT_EQ(WideToAnsi(u"a中文"), "a\xD6\xD0\xCE\xC4");
    EXPECT_EQ(AnsiToWide("a\xD6\xD0\xCE\xC4"), u"a中文");
    EXPECT_EQ(WideToAnsi(u"한😀中\xD800"), "??\xD6\xD0?");
    EXPECT_EQ(AnsiToWide("\xFF<\xD6 \xD6\xD0\xD6"), u"?<? 中?");

    // Every character starts at an odd byte, so wherever a long text is divided, one is cut in two.
    const std::u16string longText = u'a' + std::u16string(1000, u'中');
    EXPECT_EQ(AnsiToWide(WideToAnsi(longText)), longText);
}

/// One U+FFFD for each piece that does not decode: the longest start of a valid sequence, or one byte.
TEST(CodePage, Utf8ReplacesEachBrokenPiece)
{
    EXPECT_EQ(Utf8ToWide("aé中😀"), u"aé中😀");
    EXPECT_EQ(WideToUtf8(u"aé中😀"), "aé中😀");
    EXPECT_EQ(WideToUtf8(u"\xDC00x\xD800"), "\uFFFDx\uFFFD");
    const std::pair<std::string_view, std::u16string_view> cases[] = {
        {"\xD6\xD0", u"\uFFFD\uFFFD"},           {"\xE5\xB0&\xE9\xBE", u"\uFFFD&\uFFFD"},
        {"\xF0\x9F\x98x", u"\uFFFDx"},           {"\xC0\xAF", u"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"}, {"\xEF\xBF\xBD\xEF\xBF", u"\uFFFD\uFFFD"},
    };
    for (const auto& [bad, wide] : cases)
        EXPECT_EQ(Utf8ToWide(bad), wide) << bad;
}

/// A character cut short at the end is one replacement, however many of its bytes came; bytes that cannot
/// go on as one are each read on their own.
TEST(CodePage, Gb18030ReachesBeyondTheCodePageAndReplacesACharacterCutShortOnce)
{
    const std::pair<std::string_view, std::u16string_view> cases[] = {
        {"a\xD6\xD0\x95\x32\x82\x36", u"a中𠀀"},
        {"a\x95\x32\x82", u"a\uFFFD"},
        {"a\x95\x32", u"a\uFFFD"},
        {"a\x95", u"a\uFFFD"},
        {"\x95\x32\x20", u"\uFFFD2 "},
        {"\x95\x32\x82\x20", u"\uFFFD2\uFFFD "},
    };
    for (const auto& [bytes, wide] : cases)
        EXPECT_EQ(Gb18030ToWide(bytes), wide) << testing::PrintToString(std::string(bytes));

    // A character that the code page lacks takes four bytes, also where it is one unit, as Hangul is.
    EXPECT_EQ(WideToGb18030(u"a中한😀€\xD800"),
              "a\xD6\xD0\x83\x36\x84\x33\x94\x39\xFC\x36\xA2\xE3\x84\x31\xA4\x37");
    const std::u16string korean(1000, u'한');
    EXPECT_EQ(Gb18030ToWide(WideToGb18030(korean)), korean);
}

TEST(CodePage, ResultsEndAtTheFirstNul)
{
    EXPECT_EQ(Utf8ToWide("a\0b"sv), u"a");
    EXPECT_EQ(AnsiToWide("a\0b"sv), u"a");
    EXPECT_EQ(WideToUtf8(u"a\0b"sv), "a");
    EXPECT_EQ(WideToAnsi(u"a\0b"sv), "a");
    EXPECT_EQ(WideToGb18030(u"a\0b"sv), "a");
}
