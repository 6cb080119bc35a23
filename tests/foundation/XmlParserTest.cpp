/*
 * Feeds documents to the parser whole and in pieces, and compares the reported events, the amount
 * of text, the verdict and the number of bytes read. Handlers write into a Record or string held
 * by reference, so that object must outlive the parser. The first tests bound the work spent on
 * long tokens and fix when events arrive; the later ones cover entities, through TextOf.
 */
#include "foundation/XmlParser.h"

#include "platform/kernel/CodePage.h"

#include <gtest/gtest.h>

namespace {

/// What the parser reported, one line for each element, and the text.
struct Record {
    std::u16string events;
    // Text is only counted, so it does not matter in how many calls it arrives.
    size_t textSize = 0;
};

// Returns the handlers for start, end and text, in that order. A value is cut to eight characters
// and followed by its full length: an href of 200 letters b is recorded as <a href=bbbbbbbb…200>.
XmlParser::Handlers RecordInto(Record& record)
{
    return {[&](std::u16string_view name, XmlAttributes attributes) {
                record.events += u"<" + std::u16string(name);
                for (const XmlAttribute& attribute : attributes)
                    record.events += u" " + std::u16string(attribute.name) + u"=" +
                                     std::u16string(attribute.value.substr(0, 8)) + u"…" +
                                     Utf8ToWide(std::to_string(attribute.value.size()));
                record.events += u">";
            },
            [&](std::u16string_view name) { record.events += u"</" + std::u16string(name) + u">"; },
            [&](std::u16string_view text) { record.textSize += text.size(); }};
}

constexpr size_t kLong = size_t{1} << 20;
const std::string kToken(kLong, 'a');

/// As long as kToken, with a '>' in every stretch of 500 bytes: each piece may seem to end the token.
std::string TokenOfFalseEnds()
{
    std::string token = kToken;
    // The marks stand at 499, 999, 1499 and so on, so even a 1000-byte piece from the middle of
    // the token holds two of them.
    for (size_t at = 499; at < token.size(); at += 500)
        token[at] = '>';
    return token;
}

struct Shape {
    const char* what;
    std::string document;
    bool isSound;
};

TEST(XmlParserTest, ALongTokenIsReadInProportionToItsLengthHoweverThePiecesCutIt)
{
    // The two unsound shapes are text with no element around it and a tag still open at the end.
    // The bound on reading holds for them as well.
    const Shape shapes[] = {
        {"text", "<wml><p>" + kToken + "</p></wml>", true},
        {"a name before any element", kToken, false},
        {"an element's name", "<wml><" + kToken + "/></wml>", true},
        {"an attribute", "<wml><a href='" + kToken + "'>x</a></wml>", true},
        {"a comment", "<wml><!--" + kToken + "--><p>x</p></wml>", true},
        {"an unended tag", "<wml><p title='" + kToken, false},
        {"an attribute of false ends", "<wml><a href='" + TokenOfFalseEnds() + "'>x</a></wml>", true},
        {"a comment of false ends", "<wml><!--" + TokenOfFalseEnds() + "--><p>x</p></wml>", true},
    };
    for (const Shape& shape : shapes) {
        Record whole;
        // The parse in one piece sets the standard. Its verdict is not kept, because an unsound
        // document must also report the same events however it is cut.
        XmlParser(RecordInto(whole)).Parse(AsBytes(shape.document), true);

        for (const size_t step : {size_t{1000}, size_t{4096}, size_t{65536}}) {
            SCOPED_TRACE(std::string(shape.what) + " in pieces of " + std::to_string(step));
            Record cut;
            XmlParser parser(RecordInto(cut));
            bool isSound = true;
            // Parse stands before the && so that it still runs after a failure. The later pieces
            // are fed too, and a failure once seen is kept.
            for (size_t at = 0; at < shape.document.size(); at += step)
                isSound = parser.Parse(AsBytes(std::string_view(shape.document).substr(at, step)), false) &&
                          isSound;
            // The empty last piece announces the end. Only then can the parser know that an open
            // tag will never be closed.
            isSound = parser.Parse({}, true) && isSound;

            EXPECT_EQ(isSound, shape.isSound);
            EXPECT_EQ(cut.events, whole.events);
            EXPECT_EQ(cut.textSize, whole.textSize);
            // Reading the unfinished token again from its start for each piece would break this
            // bound by far: 1 MiB in pieces of 1000 bytes makes 1049 pieces, and on average half
            // the token would be read each time, over 500 times the document.
            EXPECT_LE(parser.GetReadSize(), 3 * shape.document.size());
            printf("READ %s %zu %llu %zu\n", shape.what, step, (unsigned long long)parser.GetReadSize(),
                   shape.document.size());
        }
    }
}

TEST(XmlParserTest, ATokenLongerThanAnyPagesEndsTheParseWhereItBegins)
{
    // The attribute value is 3 MiB long, three times that of the shapes above, which must pass.
    const std::string document = "<wml><p>x</p><a href='" + std::string(3 * kLong, 'a') + "'>y</a></wml>";
    Record record;
    XmlParser parser(RecordInto(record));
    bool isSound = true;
    for (size_t at = 0; at < document.size() && isSound; at += 65536)
        isSound = parser.Parse(AsBytes(std::string_view(document).substr(at, 65536)), false);
    // The closing call is made only if no piece has failed yet, so the failure may come during the
    // pieces or at the end.
    EXPECT_FALSE(isSound && parser.Parse({}, true));
    // What came before the long token is reported, the element that holds it is not.
    EXPECT_EQ(record.events, u"<wml><p></p>");
    EXPECT_LE(parser.GetReadSize(), 2 * document.size());
    EXPECT_TRUE(parser.DescribeError().starts_with("token too long"));
}

TEST(XmlParserTest, WhatAPieceCompletesIsReportedAtOnce)
{
    // Tokens shorter than the parser reads again at once, and longer; the last piece completes the token
    // and brings text after it.
    for (const size_t hrefLength : {size_t{200}, size_t{400}, size_t{5000}}) {
        SCOPED_TRACE(hrefLength);
        Record record;
        XmlParser parser(RecordInto(record));
        const std::u16string href = u"<a href=bbbbbbbb…" + Utf8ToWide(std::to_string(hrefLength)) + u">";
        // Each piece is paired with all events so far, since the record is not cleared in between.
        // The second piece stops inside the href value, so the a element must not show until the
        // third.
        const std::pair<std::string, std::u16string> pieces[] = {
            {"<?xml version='1.0'?><wml><p>" + kToken, u"<wml><p>"},
            {"</p><!-- " + std::string(1000, 'c') + " --><a href='" + std::string(hrefLength, 'b'),
             u"<wml><p></p>"},
            {"'>x</a>after", u"<wml><p></p>" + href + u"</a>"},
        };
        for (const auto& [piece, events] : pieces) {
            ASSERT_TRUE(parser.Parse(AsBytes(piece), false));
            EXPECT_EQ(record.events, events);
        }
        // The text is the long token plus x and after, 1,048,576 + 6 characters.
        EXPECT_EQ(record.textSize, kLong + std::string_view("xafter").size());
    }
}

} // namespace

namespace {

/// The text of a document, with the value of each attribute where its element starts.
std::u16string TextOf(std::string_view document, bool& isSound)
{
    std::u16string text;
    XmlParser parser({[&](std::u16string_view, XmlAttributes attributes) {
                          for (const XmlAttribute& attribute : attributes)
                              text += u"[" + std::u16string(attribute.value) + u"]";
                      },
                      [](std::u16string_view) {}, [&](std::u16string_view piece) { text += piece; }});
    isSound = parser.Parse(AsBytes(document), true);
    return text;
}

constexpr std::string_view kWmlDoctype = "<!DOCTYPE wml PUBLIC '-//WAPFORUM//DTD WML 1.1//EN' "
                                         "'http://www.wapforum.org/DTD/wml_1.1.xml'>";

TEST(XmlParserTest, EntitiesOfWmlAndTheCommonOnesOfHtmlReadAsTheirCharactersAndOthersAsWritten)
{
    const std::pair<std::string_view, std::u16string_view> bodies[] = {
        {"and&nbsp;nbsp", u"and\u00A0nbsp"},
        {"soft&shy;hyphen", u"softhyphen"},
        {"&lt;&amp;&gt;&quot;&apos;&#x4E2D;&#25991;", u"<&>\"'中文"},
        {"&copy;&middot;&raquo;&laquo;&hellip;&mdash;&ndash;", u"©·»«…—–"},
        {"a &bogus; b&Nbsp;", u"a &bogus; b&Nbsp;"},
        {"<a title='x&nbsp;y&copy;'>z</a>", u"[x\u00A0y©]z"},
    };
    // The same results are expected without a document type, with a public one and with
    // declarations inside the document.
    const std::string prologues[] = {"", "<?xml version='1.0'?>" + std::string(kWmlDoctype),
                                     "<!DOCTYPE wml [<!ENTITY own 'mine'>]>"};
    for (const std::string& prologue : prologues) {
        for (const auto& [body, text] : bodies) {
            SCOPED_TRACE(prologue + std::string(body));
            bool isSound = false;
            // The second paragraph shows that parsing goes on after the entity: its full stop must
            // follow the expected text.
            EXPECT_EQ(TextOf(prologue + "<wml><p>" + std::string(body) + "</p><p>.</p></wml>", isSound),
                      std::u16string(text) + u".");
            EXPECT_TRUE(isSound);
        }
    }
}

TEST(XmlParserTest, ADocumentKeepsItsOwnEntitiesAndReadsNoFile)
{
    bool isSound = false;
    // The document's own nbsp wins over the predefined one. The entity that points to a file
    // yields nothing, and the document still counts as sound.
    EXPECT_EQ(TextOf("<!DOCTYPE wml [<!ENTITY nbsp 'own'><!ENTITY file SYSTEM '/etc/hostname'>]>"
                     "<wml>&nbsp;&file;.</wml>",
                     isSound),
              u"own.");
    EXPECT_TRUE(isSound);
}

} // namespace
