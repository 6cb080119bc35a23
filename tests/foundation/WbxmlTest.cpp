#include "foundation/Wbxml.h"

#include <gmock/gmock.h>

using namespace std::literals;
using testing::HasSubstr;
using testing::Optional;

namespace {

/// WML 1.1 in UTF-8. The string table follows.
const std::string kHeader = "\x01\x04\x6A";

std::string Repeated(std::string_view text, int count)
{
    std::string all;
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}

} // namespace

TEST(Wbxml, CompiledWmlBecomesText)
{
    const struct {
        std::string deck;
        std::string_view xml;
        bool isCodePage = false;
    } cases[] = {
        {kHeader + "\0\x7F\x67\x60\x03hi\0\x01\x01\x01"s, "<p>hi</p>"},
        // The operands look like tags and ends.
        {kHeader + "\x03go\0\x7F\xDC\x4B\x83\0\x85\x01\x02\x60\x40v\0\x83\x01\x01\x01"s,
         R"(<a href="http://go.com/">`$(v:escape)o</a>)"},
        {"\x01\0\0\x6A\x1D-//WAPFORUM//DTD WML 1.1//EN\0\x7F\x26\x01"s, "<br/>"},
        // GB2312 and GBK: the strings stay in the code page.
        {"\x01\x04\x8F\x69\0\x7F\x67\x60\x03\xB9\xFA\0\x01\x01\x01"s, "<p>\xB9\xFA</p>", true},
        {"\x01\x04\x71\0\x7F\x67\x60\x03\xB9\xFA\0\x01\x01\x01"s, "<p>\xB9\xFA</p>", true},
    };
    for (const auto& [deck, xml, isCodePage] : cases) {
        EXPECT_THAT(WbxmlToXml(AsBytes(deck)), Optional(HasSubstr(xml)));
        EXPECT_EQ(IsWbxmlInCodePage(AsBytes(deck)), isCodePage);
        EXPECT_FALSE(WbxmlToXml(AsBytes(deck).first(deck.size() - 1)));
    }
}

TEST(Wbxml, ADeckThatWouldCrashOrStallTheConverterIsRefused)
{
    const std::string longString = "\x81\x80\0"s + std::string(16383, 'x') + '\0';
    const std::string decks[] = {
        kHeader + "\0\x7F"s + std::string(200000, '\x60') + std::string(200001, '\x01'),
        kHeader + "\0\x7F"s + std::string(60000, '\x26') + '\x01',
        kHeader + longString + '\x7F' + Repeated("\x83\0"sv, 1000) + '\x01',
        kHeader + "\0\xFF"s + std::string(20000, '\x55') + "\x01\x01",
        kHeader + "\0\x7F\x02\x8F\xFF\xFF\xFF\x7F\x01"s,
        // To a lenient reader, what looks like a string here is an attribute and then tags.
        kHeader + "\0\xFF\x03\x01"s + std::string(200000, '\x60') + "\0\x01\x01"s,
    };
    for (const std::string& deck : decks)
        EXPECT_FALSE(WbxmlToXml(AsBytes(deck)));
}
