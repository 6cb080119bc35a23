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

TEST(CodePage, Utf8ReplacesEachBadByte)
{
    EXPECT_EQ(Utf8ToWide("aé中😀"), u"aé中😀");
    EXPECT_EQ(WideToUtf8(u"aé中😀"), "aé中😀");
    EXPECT_EQ(WideToUtf8(u"\xDC00x\xD800"), "\uFFFDx\uFFFD");
    for (const std::string_view bad :
         {"\xD6\xD0", "\xE4\xB8", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_EQ(Utf8ToWide(bad), std::u16string(bad.size(), u'\uFFFD'));
}

TEST(CodePage, ResultsEndAtTheFirstNul)
{
    EXPECT_EQ(Utf8ToWide("a\0b"sv), u"a");
    EXPECT_EQ(AnsiToWide("a\0b"sv), u"a");
    EXPECT_EQ(WideToUtf8(u"a\0b"sv), "a");
    EXPECT_EQ(WideToAnsi(u"a\0b"sv), "a");
}
