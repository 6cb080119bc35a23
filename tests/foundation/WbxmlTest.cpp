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
        Charset charset = Charset::Utf8;
    } cases[] = {
        {kHeader + "\0\x7F\x67\x60\x03hi\0\x01\x01\x01"s, "<p>hi</p>"},
        // The operands look like tags and ends.
        {kHeader + "\x03go\0\x7F\xDC\x4B\x83\0\x85\x01\x02\x60\x40v\0\x83\x01\x01\x01"s,
         R"(<a href="http://go.com/">`$(v:escape)o</a>)"},
        {"\x01\0\0\x6A\x1D-//WAPFORUM//DTD WML 1.1//EN\0\x7F\x26\x01"s, "<br/>"},
        // GB2312, GBK, GB18030 and Latin-1: the strings stay as they are.
        {"\x01\x04\x8F\x69\0\x7F\x67\x60\x03\xB9\xFA\0\x01\x01\x01"s, "<p>\xB9\xFA</p>", Charset::CodePage},
        {"\x01\x04\x71\0\x7F\x67\x60\x03\xB9\xFA\0\x01\x01\x01"s, "<p>\xB9\xFA</p>", Charset::CodePage},
        {"\x01\x04\x72\0\x7F\x67\x60\x03\x95\x32\x82\x36\0\x01\x01\x01"s, "<p>\x95\x32\x82\x36</p>",
         Charset::Gb18030},
        {"\x01\x04\x04\0\x7F\x67\x60\x03"
         "caf\xE9\0\x01\x01\x01"s,
         "<p>caf\xE9</p>", Charset::Latin1},
        // The text as the deck holds it, blanks and all, with nothing added between the elements.
        {kHeader +
             "\0\x7F\x67\x60\x03[ \0\xDC\x4A\x03x\0\x01\x03修改\0\x01\x03 ][ \0\x26\x03--- a\0\x01\x01\x01"s,
         R"(<card><p>[ <a href="x">修改</a> ][ <br/>--- a</p></card>)"},
    };
    for (const auto& [deck, xml, charset] : cases) {
        EXPECT_THAT(WbxmlToXml(AsBytes(deck)), Optional(HasSubstr(xml)));
        EXPECT_EQ(GetWbxmlCharset(AsBytes(deck)), charset);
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
