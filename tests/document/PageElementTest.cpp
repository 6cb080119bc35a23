/*
 * Checks the binary page format by parsing hex bytes, writing elements back and comparing the two.
 * A record is an eight-byte header, with a 16-bit id, a 16-bit attribute size and a 32-bit content
 * size, followed by the attributes and the content. The same pages go through
 * ZQCPageElement::Parse in one go and through PageParser in parts, and both must agree on what is
 * sound. Further tests cover the limits on depth and nodes, typed access to attributes and the
 * diagnostic output.
 */
#include "document/Hex.h"
#include "document/WritePage.h"
#include "document/compiled/PageInfo.h"
#include "document/compiled/PageParser.h"
#include "foundation/Files.h"
#include "platform/kernel/File.h"
#include "support/TestDevice.h"

#include <gmock/gmock.h>

namespace {

// Numbers are little-endian: id 1, 6 bytes of attributes, 2 bytes of content. The attribute 0x8001
// is a counted text of 2 bytes, 2F 61, which reads /a. The content 2D 4E is one UTF-16 unit,
// 0x4E2D.
const Bytes kLink = Hex("01 00 06 00 02 00 00 00 01 80 02 00 2F 61 2D 4E");

TEST(PageElement, ReadsALink)
{
    const auto root = ZQCPageElement::Parse(kLink);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->GetChildren().size(), 1U);
    const ZQCPageElement& link = root->GetChildren().front();
    EXPECT_EQ(link.GetId(), ElementId::Txt);
    EXPECT_EQ(link.GetContentText(), u"中");
    EXPECT_EQ(link.GetText(AttrId::Link), u"/a");
}

TEST(PageElement, WritesBackWhatItRead)
{
    // The line of unknown ids shows that the id of an attribute gives the width of its value:
    // 0x1FFF has one byte, 0x3FFF two and 0x7FFF four. With three ids of two bytes that makes 13,
    // the 0D in the header. A reader can so step over attributes it does not know and still write
    // them back.
    for (const char* page : {
             "",
             "02F0 0000 00000000",                                      // An empty container.
             "0100 0000 03000000 2D4E 41",                              // A leaf of odd length.
             "0100 0400 00000000 0180 0000",                            // An empty text.
             "7700 0D00 00000000 FF1F 01 FF3F 0102 FF7F 01020304",      // Unknown ids.
             "02F0 0000 10000000 0EF0 0000 08000000 0300 0000 00000000" // Two containers end together...
             "0300 0000 00000000",                                      // ...before a sibling.
         }) {
        const auto root = ZQCPageElement::Parse(Hex(page));
        ASSERT_TRUE(root) << page;
        EXPECT_EQ(WritePage(*root), Hex(page)) << page;
    }
}

TEST(PageElement, RefusesDamagedPages)
{
    // One to seven stray bytes are too few for another eight-byte header, so the page must fail
    // rather than lose its tail quietly.
    for (size_t stray = 1; stray < 8; ++stray) {
        Bytes page = kLink;
        page.resize(page.size() + stray);
        EXPECT_FALSE(ZQCPageElement::Parse(page)) << stray;
    }
    // Each size is checked against the block around it, not just against the end of the page. In
    // the fifth case the text claims 2 bytes but 1 is left in the attributes, and it may not
    // borrow from the content. In the second, 8 plus FFFFFFFF would wrap to 7 in 32 bits and seem
    // to fit.
    for (const char* page : {
             "0100 0400 00000000 0100",                    // The attributes pass the page's end.
             "0100 0000 FFFFFFFF 4100",                    // So does the content.
             "0100 0100 00000000 01",                      // Half an attribute id.
             "0100 0300 00000000 0020 01",                 // Half a number.
             "0100 0500 02000000 0180 0200 41 4200",       // A text passes its block's end.
             "02F0 0000 08000000 0100 0000 02000000 4100", // A child passes its parent's end.
         })
        EXPECT_FALSE(ZQCPageElement::Parse(Hex(page))) << page;
}

TEST(PageElement, LimitsNesting)
{
    // Builds containers that each hold the next. For a depth of 2 the headers give content sizes
    // of 8 and 0. The sizes are right at any depth used here, so a refusal can come from the depth
    // alone.
    const auto nest = [](uint32_t depth) {
        ByteWriter page;
        while (depth-- > 0) {
            page.Append(Hex("02F0 0000"));
            page.U32(8 * depth);
        }
        return page.Release();
    };
    EXPECT_TRUE(ZQCPageElement::Parse(nest(256)));
    EXPECT_FALSE(ZQCPageElement::Parse(nest(257)));
    // At this depth a reader that called itself for each level could run out of stack, so the
    // limit has to act on the way down.
    EXPECT_FALSE(ZQCPageElement::Parse(nest(200'000)));
}

TEST(PageElement, LimitsTheNumberOfNodes)
{
    // Attributes count as nodes too: a record with 9,999 of them makes 10,000. Even at six bytes
    // each they take 59,994 bytes, which fits the 16-bit attribute size.
    constexpr size_t kAttrs = 9'999;
    ZQCPageElement crowded(ElementId::Txt);
    for (size_t i = 0; i < kAttrs; ++i)
        crowded.NewAttr(AttrId::Bold, 1);
    ByteWriter record;
    crowded.Write(record);

    ByteWriter page;
    // Fills the page exactly to the limit, which needs kMaxNodes to be a multiple of 10,000. The
    // single line added below is then the first node too many.
    for (size_t nodes = 0; nodes < ZQCPageElement::kMaxNodes; nodes += 1 + kAttrs)
        page.Append(record.View());
    EXPECT_TRUE(ZQCPageElement::Parse(page.View()));
    const size_t records = page.Size() / record.Size();
    ZQCPageElement(ElementId::Line).Write(page);
    EXPECT_FALSE(ZQCPageElement::Parse(page.View()));

    // Read a part at a time, such a page gives what came before the limit.
    PageParser parser(page.View(), {});
    PageParser::Progress progress = PageParser::Progress::Reading;
    while (progress == PageParser::Progress::Reading)
        progress = parser.Read(7, 100'000);
    // Too large is told apart from damaged, because here the tree read so far is still to be used.
    // Its last record must be whole, with all its attributes.
    ASSERT_EQ(progress, PageParser::Progress::TooLarge);
    const ZQCPageElement root = parser.TakeRoot();
    EXPECT_EQ(root.GetChildren().size(), records);
    EXPECT_EQ(root.GetChildren().back().GetAttrs().size(), kAttrs);
}

/// Reads the page `records` at a time, or `bytes` at a time.
PageParser::Progress ReadInParts(ByteView page, size_t records, size_t bytes, std::optional<Bytes>& read)
{
    PageParser parser(page, {});
    PageParser::Progress progress = PageParser::Progress::Reading;
    while (progress == PageParser::Progress::Reading)
        progress = parser.Read(records, bytes);
    // The result is set just when the parser is done, so after a failure the caller's value stays
    // as it was.
    if (progress == PageParser::Progress::Done) read = WritePage(parser.TakeRoot());
    return progress;
}

TEST(PageElement, APageReadInPartsIsThePageReadWhole)
{
    const char* const pages[] = {
        "",
        "02F0 0000 00000000",                                                          // An empty container.
        "02F0 0000 10000000 0EF0 0000 08000000 0300 0000 00000000 0300 0000 00000000", // Two end together.
        "0100 0600 02000000 0180 0200 2F61 2D4E 02F0 0000 08000000 0100 0000 00000000",
        // Damaged: a stray byte at the end, a child past its parent's end, half an attribute.
        "0100 0000 00000000 00",
        "02F0 0000 08000000 0100 0000 02000000 4100",
        "0100 0100 00000000 01",
    };
    // SIZE_MAX switches one of the two limits off. Nine bytes is one more than a header, so the
    // parts do not fall in step with the records, and a limit of one byte must still let the
    // parser get on.
    const std::pair<size_t, size_t> parts[] = {{1, SIZE_MAX}, {2, SIZE_MAX}, {SIZE_MAX, 1}, {SIZE_MAX, 9}};
    for (const char* text : pages) {
        const Bytes page = Hex(text);
        // The whole-page reader decides what to expect, so the two ways of reading are checked
        // against each other.
        const bool isSound = ZQCPageElement::Parse(page).has_value();
        for (const auto& [records, bytes] : parts) {
            std::optional<Bytes> read;
            const PageParser::Progress progress = ReadInParts(page, records, bytes, read);
            EXPECT_EQ(progress, isSound ? PageParser::Progress::Done : PageParser::Progress::Failed) << text;
            if (isSound) {
                EXPECT_EQ(read, page) << text << " " << records << " " << bytes;
            }
        }
    }
}

TEST(PageElement, GivesTypedValues)
{
    // Some attributes are given twice. The later FontSize counts, but an empty Name does not hide
    // the one before it. The content has an odd third byte, which the text must leave out.
    ZQCPageElement built;
    built.AddChild(ZQCPageElement(ElementId::Txt, Hex("2D4E 41")))
        .NewAttr(AttrId::FontSize, 1)
        .NewAttr(AttrId::FontSize, 0xFF)
        .NewAttr(AttrId::Width, -100)
        .NewAttr(AttrId::Color, 0x112233)
        .NewAttr(AttrId::BgColor, -1)
        .NewAttr(AttrId::Name, u"名")
        .NewAttr(AttrId::Name, u"")
        .NewAttr(AttrId::Link, std::u16string(70'000, u'x'));
    const ZQCPageElement text = ZQCPageElement::Parse(WritePage(built)).value().GetChildren().at(0);

    EXPECT_EQ(text.GetContentText(), u"中");
    // The value FF takes one byte, so it reads as -1 when signed and as 255 when unsigned.
    EXPECT_EQ(text.GetInt(AttrId::FontSize), -1);
    EXPECT_EQ(text.GetUnsigned(AttrId::FontSize), 255);
    EXPECT_EQ(text.GetInt(AttrId::Width), -100);
    EXPECT_EQ(text.GetInt(AttrId::Height, 7), 7);
    EXPECT_EQ(text.GetColor(AttrId::Color), WebColor(0x112233));
    // A colour of -1 stands for no colour, and the same answer must not be mistaken for black.
    EXPECT_EQ(text.GetColor(AttrId::BgColor), std::nullopt);
    EXPECT_EQ(text.GetText(AttrId::Name), u"名");
    EXPECT_FALSE(text.HasAttr(AttrId::Link)) << "too long for a record";

    // The text is counted as three bytes but ends at its zero byte, so B is not part of it.
    const auto cut = ZQCPageElement::Parse(Hex("0100 0700 00000000 0380 0300 'A' 00 'B'"));
    EXPECT_EQ(cut.value().GetChildren().at(0).GetText(AttrId::Name), u"A");
}

TEST(PageElement, ContentTextEndsAtTheFirstZeroUnit)
{
    // Zero bytes that are only half a unit, and an odd byte at the end, do not end it.
    const std::u16string text = u"\x0100\x4E2D\x0001\x6587\x00FF\x2000\x0041\x0042\x0043";
    // In bytes, 0x00FF followed by 0x2000 is FF 00 00 20: two zeros in a row that belong to
    // different units and must not end the text. When zero equals length no unit is cleared, and
    // the full text is expected.
    for (size_t length = 0; length <= text.size(); ++length) {
        for (size_t zero = 0; zero <= length; ++zero) {
            std::u16string content = text.substr(0, length);
            if (zero < length) content[zero] = u'\0';
            ByteWriter bytes;
            bytes.Utf16(content);
            bytes.U8(0x7F);
            EXPECT_EQ(ZQCPageElement(ElementId::Txt, bytes.View()).GetContentText(), content.substr(0, zero))
                << length << " " << zero;
        }
    }
}

TEST(PageElement, ReadsBaseAndParam)
{
    ZQCPageElement base(ElementId::Base);
    base.NewAttr(AttrId::Scheme, u"http").NewAttr(AttrId::UserPw, u"me").NewAttr(AttrId::Host, u"a.cn");
    base.NewAttr(AttrId::Port, u"81").NewAttr(AttrId::Path, u"/p").NewAttr(AttrId::Id, 4);
    EXPECT_EQ(ReadBaseInfo(base).value().ToString(true), u"http://me@a.cn:81/p");
    // The element has an id of 4, but it is no Param, so the default id comes back instead of 4.
    EXPECT_EQ(ReadParamElement(base).m_nId, ParamId{});
    EXPECT_FALSE(ReadBaseInfo(ZQCPageElement(ElementId::Param)));
}

TEST(PageElement, OffersDiagnostics)
{
    const TestDevice device;
    // The block's attributes start at 0x8 and take 3 bytes, and its content starts at 0xB and
    // takes 8. The line inside ends at 0x13, where the stray byte cannot be read as an id. These
    // are the offsets in the dump below.
    const Bytes page = Hex("02F0 0300 08000000 0100 01 0300 0000 00000000 00");
    testing::internal::CaptureStdout();
    ZQCPageElement::Parse(page, {.dump = true, .writeTemp = true});
    EXPECT_THAT(
        testing::internal::GetCapturedStdout(),
        testing::HasSubstr("<block (0x8, 0x3)(0xB, 0x8)>\n\t<line (0x13, 0x0)(0x13, 0x0)></line>\n</block>\n"
                           "读元素ID时越界：相对文件首地址0x00000013\n!!!Parsing is failed.\n"));
    // The file holds the whole page although the parse failed.
    EXPECT_EQ(GetFileData(u"\\Temp\\temp.gbf"), page);

    // Read in parts, as much as has been read.
    const Bytes sound = Hex("02F0 0000 08000000 0300 0000 00000000 0300 0000 00000000");
    // The parser is a temporary and is gone at the end of this statement, before the file is read.
    // One record is the container's header, 8 bytes; two make 16.
    EXPECT_EQ(PageParser(sound, {.writeTemp = true}).Read(1, SIZE_MAX), PageParser::Progress::Reading);
    EXPECT_EQ(GetFileData(u"\\Temp\\temp.gbf"), Hex("02F0 0000 08000000"));
    EXPECT_EQ(PageParser(sound, {.writeTemp = true}).Read(2, SIZE_MAX), PageParser::Progress::Reading);
    EXPECT_EQ(GetFileData(u"\\Temp\\temp.gbf"), Hex("02F0 0000 08000000 0300 0000 00000000"));
    // Ends where the reading is while it goes on, so that a parse never finished, as at the exit, leaves
    // no tail of a longer page behind.
    PageParser unfinished(sound, {.writeTemp = true});
    EXPECT_EQ(unfinished.Read(1, SIZE_MAX), PageParser::Progress::Reading);
    File written;
    // The parser still has the file open for writing, so this open must share writing or it would
    // be refused.
    ASSERT_TRUE(written.Open(u"\\Temp\\temp.gbf", FileDisposition::OpenExisting, FileAccess::Read,
                             FileShare::ReadWrite));
    EXPECT_EQ(written.Read(written.GetSize().value_or(0)), Hex("02F0 0000 08000000"));
    EXPECT_EQ(FindPageAttrName(AttrId::MaxSize), u"nidx");
    EXPECT_EQ(FindPageElementName(ElementId{0x77}), u"");
}

} // namespace
