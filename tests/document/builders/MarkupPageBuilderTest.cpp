/*
 * Feeds markup to MarkupPageBuilder, whole or cut into pieces, and compares the controls in the
 * frame with an outline of their texts. Open empties the frame and makes a new builder, Parse
 * takes the next bytes with a flag that says whether they are the last, and Build does both for
 * one complete deck. Many tests are tables of source and outline, where "/" starts a line and "|"
 * continues one. The others look at what the texts leave out: links, forms, pictures, timers and
 * the page's result.
 */
#include "document/builders/MarkupPageBuilder.h"

#include "BuilderTest.h"
#include "controls/ComboBox.h"
#include "controls/CtrlImage.h"
#include "controls/fields/CtrlField.h"
#include "foundation/Options.h"
#include "ui/ViewCommand.h"

namespace {

using namespace std::literals;

class MarkupPageBuilderTest : public BuilderTest {
protected:
    void Open(std::u16string listPickUrl = {})
    {
        // What an earlier page left goes before the new builder is made. The address matters as
        // well, since relative links and pictures are resolved against its /dir/.
        frame->DeleteForms();
        frame->ClearContent();
        frame->SetURL(u"http://wap.site.cn/dir/index.wml");
        builder.emplace(*page, *frame, std::move(listPickUrl));
    }

    // The result belongs to the builder, which the next Open replaces, so a reference from one
    // Build must not be used after another.
    MarkupPage& Build(std::string_view content, std::u16string listPickUrl = {})
    {
        Open(std::move(listPickUrl));
        builder->Parse(AsBytes("<wml>" + std::string(content) + "</wml>"), true);
        return builder->GetResult();
    }

    /// Each source as the content of one paragraph, against the outline that it must build.
    using ParagraphCase = std::pair<std::string_view, std::u16string_view>;
    // Some cases close the paragraph and open the next themselves, which works because the content
    // is simply put between the two tags.
    void ExpectParagraphs(std::span<const ParagraphCase> cases, Marks marks = Marks::None)
    {
        for (const auto& [content, outline] : cases) {
            Build("<p>" + std::string(content) + "</p>");
            EXPECT_EQ(Outline(*frame, marks), outline) << content;
        }
    }

    // This is empty until Open, because a builder needs the frame and the address from the start.
    std::optional<MarkupPageBuilder> builder;
};

TEST_F(MarkupPageBuilderTest, ThePageIsTheSameWhateverItsDeclarationAndWhereverItIsCut)
{
    const std::string deck = "<wml><card title=' 第一 '><p>甲 &amp; 乙&copy;<br/><br/>two\r\n  words\n你\n好"
                             "<a\r\nhref='x'>50%25</a></p><p>丙</p></card><card title='第二'/></wml>";
    // Two of these name GB2312 although the text is UTF-8, so the declared encoding must not be
    // followed. Two have line breaks before the declaration, which strict XML does not allow.
    for (const std::string prologue :
         {"", "<?xml version='1.0' encoding='GB2312'?>", "\r\n \n<?xml version='1.0'?>",
          "\n<?xml version='1.0' encoding='gb2312'?>"}) {
        const std::string text = prologue + deck;
        // Pieces of one byte cut through tags, entities, line ends and the bytes of a single
        // Chinese character.
        for (const size_t step : {size_t{1}, size_t{7}, size_t{61}, text.size()}) {
            SCOPED_TRACE(prologue + " in pieces of " + std::to_string(step));
            Open();
            for (size_t at = 0; at < text.size(); at += step)
                builder->Parse(AsBytes(text.substr(at, step)), false);
            // An empty last piece ends the page, so the end need not arrive together with any
            // text.
            builder->Parse({}, true);

            // Two breaks leave an empty line, hence the double slash, and the escaped 50%25 shows
            // as 50%. The title is that of the first card, without the blanks around it.
            EXPECT_EQ(Outline(*frame), u"/甲 & 乙©//two words 你好|50%/丙");
            EXPECT_EQ(builder->GetResult().title, u"第一");
        }
    }
}

TEST_F(MarkupPageBuilderTest, TextShowsAsItArrivesAndOnlyALatinWordThatAPieceCutsWaits)
{
    Open();
    const std::u16string xs(70, u'x');
    // A word at the end of a piece may still grow: "thr" is held back until "ee" completes it, and
    // so are a Cyrillic word and the last digits of 3.14. Chinese shows at once, and so does a
    // word of 70 letters, so the wait has a limit.
    const std::pair<std::string, std::u16string> pieces[] = {
        {"<wml><p>one two thr", u"/one two"},
        {"ee\n  fo", u"/one two three"},
        {"ur 中", u"/one two three four 中"},
        {"文" + std::string(70, 'x'), u"/one two three four 中文" + xs},
        {"</p><p>短短的中文段落", u"/one two three four 中文" + xs + u"/短短的中文段落"},
        {"，Привет ми", u"/one two three four 中文" + xs + u"/短短的中文段落，Привет"},
        {"р 3.1", u"/one two three four 中文" + xs + u"/短短的中文段落，Привет мир 3."},
        {"4</p></wml>", u"/one two three four 中文" + xs + u"/短短的中文段落，Привет мир 3.14"},
    };
    for (const auto& [piece, shown] : pieces) {
        builder->Parse(AsBytes(piece), false);
        EXPECT_EQ(Outline(*frame), shown) << piece;
    }
}

TEST_F(MarkupPageBuilderTest, ATextThatArrivesInPartsGoesOnInItsRunOnAFullPage)
{
    // Every break makes an empty line, so that the text's run is the last control that the page takes.
    std::string breaks;
    // One break fewer than the limit leaves room for exactly one more control.
    for (int i = 1; i < MarkupElementBuilder::kMaxControls; ++i)
        breaks += "<br/>";
    Open();
    builder->Parse(AsBytes("<wml><p>" + breaks + "one two thr"), false);
    // The rest of the text, from "three" on, can appear only by joining the existing run, since
    // the page takes no further control.
    builder->Parse(AsBytes("ee four</p></wml>"), true);
    const ZQCCtrlTextEx& last = Child<ZQCCtrlTextEx>(frame->GetChildCount() - 1);
    EXPECT_EQ(last.GetText(), u"one two three four");
}

TEST_F(MarkupPageBuilderTest, OneBlankPartsRunsWhereTheSourceHasWhiteSpaceBetweenThemOnALine)
{
    // A run's outline has a blank only where white space parts it from something on the same line.
    // Space at the start or end of a line is dropped, several spaces around empty elements count
    // as one, and a line break between Chinese texts gives none.
    const ParagraphCase cases[] = {
        {"<b>retroWAP</b> <i>test</i> <u>deck</u>", u"/retroWAP| test| deck"},
        {"Visit the <a href='/x'>Form Card</a>", u"/Visit the| Form Card"},
        {"<b>x</b> y", u"/x| y"},
        {"<a href='1'>one</a> <a href='2'>two</a>", u"/one| two"},
        {"<a href='1'> one </a><a href='2'>two</a>", u"/one| two"},
        {"one\r\n\t <b>two</b>\t\nthree  four\tfive", u"/one| two| three four five"},
        {"one <a href='empty'/> <b></b>\ntwo", u"/one| two"},
        {"one<br/> two <br/>\n three", u"/one/two/three"},
        {" one <b>two </b></p><p> three ", u"/one| two/three"},
        {"Привет\n<b>мир</b>", u"/Привет| мир"},
        {"中文<b>粗体</b>中文", u"/中文|粗体|中文"},
        {"中文\n<b>粗体</b>\n中文\n中文", u"/中文|粗体|中文中文"},
        {"中文\nabc <b>粗体</b>", u"/中文 abc| 粗体"},
        {"<img src='p.png'/> caption", u"| caption"},
    };
    ExpectParagraphs(cases);
}

TEST_F(MarkupPageBuilderTest, TheWordsOfEntitiesAndOfElementsInsideOthersShowInTheirPlaces)
{
    // A soft hyphen disappears, a no-break space stays as a character of its own, and an unknown
    // entity shows as it was written. An inner element that changes nothing in the marks, such as
    // i inside a link, starts no new run.
    const ParagraphCase cases[] = {
        {"and&nbsp;nbsp soft&shy;ly &copy;&nbsp;2008", u"/and\u00A0nbsp softly ©\u00A02008"},
        {"one &bogus; two</p><p>three", u"/one &bogus; two/three"},
        {"<a href='/x'>&laquo;back</a>&middot;<b>&hellip;</b>", u"/<«back>|·|*…*"},
        {"Nested <b><i>both</i></b>", u"/Nested| *both*"},
        {"<a href='/x'><i>Go</i></a>", u"/<Go>"},
        {"<a href='/x'><big>Go</big></a> on", u"/<Go>| on"},
        {"<b><em>x</em></b>", u"/*x*"},
        {"<a href='/x'>one <i>two</i> three</a>", u"/<one two three>"},
        {"<a href='/x'>one<u>two</u><span> <font color='red'><small>three</small></font></span></a>",
         u"/<onetwo three>"},
        {"<b>中文<strong>粗体</strong>\n中文</b>", u"/*中文粗体中文*"},
        {"<b>bold <a href='/x'>link</a></b>", u"/*bold*| <*link*>"},
        {"<anchor><i>Send</i><go href='s'/></anchor>", u"/<Send>"},
    };
    ExpectParagraphs(cases, Marks::BoldAndLinks);
    Build("<p><a href='/x'>one <i>two</i> three</a></p>");
    // Three pieces of source make one control, so there is a single link to focus and follow.
    ASSERT_EQ(frame->GetChildCount(), 1);
    EXPECT_EQ(ItemOf<ItemLink>(Child(0)).address, u"/x");

    Build("<select><option value='1'>x <i>y</i></option></select>");
    EXPECT_EQ(Child<ZQCComboBox>(0).GetSelectedItem()->m_strCaption, u"x y");
}

TEST_F(MarkupPageBuilderTest, TextInsideInlineElementsKeepsItsOrderAtAnyDepthEachPieceInItsLook)
{
    std::string deep = "前";
    // Ten thousand levels show that neither the order nor the text suffers from depth, and that
    // the elements around a text need not be counted to find its look.
    for (int i = 0; i < 10'000; ++i)
        deep += "<b>";
    deep += "深";
    for (int i = 0; i < 10'000; ++i)
        deep += "</b>";
    deep += "后";
    // A run ends where the look changes, so one link may become several runs, each with its own
    // marks. The text of a select is not part of the paragraph.
    const ParagraphCase cases[] = {
        {"<b><a href='/u'>Ana</a>[!]</b>&nbsp;[19.02]", u"/<*Ana*>|*[!]*|\u00A0[19.02]"},
        {"<a href='/x'>链<b>接</b>文字</a>", u"/<链>|<*接*>|<文字>"},
        {"前<b><b><b>深</b></b></b>后", u"/前|*深*|后"},
        {deep, u"/前|*深*|后"},
        {"<b>one<b>two</b>three</b> four", u"/*onetwothree*| four"},
        {"<b><i><a href='/y'>deep <u>er</u></a></i> tail</b>", u"/<*deep er*>| *tail*"},
        {"<a href='/x'>one<br/>two <b>three</b></a>", u"/<one>/<two>| <*three*>"},
        {"<b>甲<a href='/1'>乙</a><a href='/2'>丙</a>丁</b>", u"/*甲*|<*乙*>|<*丙*>|*丁*"},
        {"<b>x<select name='s'><option>one</option><option>two</option></select>y</b>", u"/*x*|*y*"},
    };
    ExpectParagraphs(cases, Marks::BoldAndLinks);

    // The children are the link, the bold rest, the plain text with its no-break space, the second
    // bold text and the phone link, which is child 4.
    Build("<p><b><a href='/u'>Ana</a>[!]</b>&nbsp;[19.02] <b>前<a href='wtai://wp/mc;10086'>拨</a></b></p>");
    std::u16string copied;
    for (int i = 0; i < frame->GetChildCount(); ++i)
        Child<ZQCCtrlTextEx>(i).AppendText(copied, false);
    EXPECT_EQ(copied, u"Ana[!]\u00A0[19.02] 前拨");
    EXPECT_EQ(ItemOf<ItemLink>(Child(0)).address, u"/u");
    EXPECT_FALSE(Child(1).GetItemData());
    EXPECT_EQ(ItemOf<ItemPageCommand>(Child(4)).parameter, u"10086");

    // The pieces of one link are one link, which takes the focus as one; a link beside it is another.
    Build("<p><a href='/x'>链<b>接</b>文字</a><a href='/x'>又</a></p>");
    const std::shared_ptr<ZQCFocusGroup> link = Child(0).m_pFocusGroup;
    // The group must exist first, or the comparisons below would also hold for runs that have no
    // group at all.
    ASSERT_TRUE(link);
    EXPECT_EQ(Child(1).m_pFocusGroup, link);
    EXPECT_EQ(Child(2).m_pFocusGroup, link);
    EXPECT_NE(Child(3).m_pFocusGroup, link);

    // A select inside others still lists its own options.
    Build("<p><b>x<select name='s' value='2'><option value='1'>one</option><option value='2'>two</option>"
          "</select></b></p>");
    EXPECT_EQ(Child<ZQCComboBox>(1).GetSelectedItem()->m_strCaption, u"two");
}

TEST_F(MarkupPageBuilderTest, ALineBreakIsNothingOnlyBetweenWideEastAsianCharactersAndNeverBetweenTwoLinks)
{
    // Wide characters include kana, full-width letters, half-width katakana and a character given
    // as four UTF-8 bytes, but not Hangul. A digit or bracket on either side of the break keeps
    // the blank, and so does a plain space between Chinese words.
    const ParagraphCase cases[] = {
        {"3\n您自己(50级)", u"/3 您自己(50级)"},
        {"返回\n12:05:33", u"/返回 12:05:33"},
        {"中文\r\n  中文 中文", u"/中文中文 中文"},
        {"かな\nカナ\n漢字\nＡＢＣ\nｶﾅ", u"/かなカナ漢字ＡＢＣｶﾅ"},
        {"한국어\n문장\n中文", u"/한국어 문장 中文"},
        {"\xF0\xA0\x80\x80\n中", u"/\U00020000中"},
        {"<a href='n'>下一页</a>\n<a href='p'>上一页</a>", u"/下一页| 上一页"},
        {"<a href='n'>下一页</a><a href='p'>上一页</a>", u"/下一页|上一页"},
        {"<b><a href='n'>下一页</a>\n<a href='p'>上一页</a></b>", u"/下一页| 上一页"},
        {"<a href='x'>链\n<b>接</b></a>", u"/链|接"},
        {"<a href='1'>一</a>\n<anchor>二<go href='2'/></anchor>", u"/一| 二"},
        {"中文\n<b>粗体</b>\n<img src='p.png'/>\n中文", u"/中文|粗体| 中文"},
    };
    ExpectParagraphs(cases);
}

TEST_F(MarkupPageBuilderTest, ADeckWritesItsOwnDollarTwice)
{
    // Two dollars become one wherever a deck holds text: title, paragraph, field value, option and
    // caption. A variable that is shown, such as $(x), stays as written, and four dollars become
    // two.
    const MarkupPage& result =
        Build("<card title='$$5 $(x)'><p>Tom $$100 King $(x) $y $$$$<a href='a'>$$1</a>"
              "<input name='i' value='$$2'/><select><option value='$$3'>$$4</option>"
              "</select></p></card>");
    EXPECT_EQ(result.title, u"$5 $(x)");
    EXPECT_EQ(Outline(*frame), u"/Tom $100 King $(x) $y $$|$1");
    EXPECT_EQ(Child<ZQCCtrlField>(2).GetText(), u"$2");
    const ZQCListItem& option = *Child<ZQCComboBox>(3).GetSelectedItem();
    EXPECT_EQ(option.m_strCaption + option.m_strValue, u"$4$3");

    // A go's address is sent as it stands once built, so it is read here.
    Build("<p><anchor>go<go href='s?a=$$1&amp;b=$$$$'/></anchor></p>");
    EXPECT_EQ(Child(0).m_pForm->GetAction(), u"s?a=$1&b=$$");
    EXPECT_EQ(ItemOf<ItemPageCommand>(Child(0)).address, u"s?a=$1&b=$$");

    // Wherever the page is cut.
    const std::string deck = "<wml><p>a$$b$$$c</p></wml>";
    // One of the cuts falls between two dollars of a pair. The three in a row give one for the
    // pair and one for the single dollar, so $$ is expected.
    for (size_t cut = 1; cut < deck.size(); ++cut) {
        Open();
        builder->Parse(AsBytes(deck.substr(0, cut)), false);
        builder->Parse(AsBytes(deck.substr(cut)), true);
        EXPECT_EQ(Outline(*frame), u"/a$b$$c") << cut;
    }

    // A page that is not a deck means what it writes.
    Open();
    // The root element decides this, so the doubled dollar stays in an HTML page.
    builder->Parse(AsBytes("<html><body><p>$$9</p></body></html>"), true);
    EXPECT_EQ(Outline(*frame), u"/$$9");
}

TEST_F(MarkupPageBuilderTest, CopiedTextKeepsTheBlanksBetweenRuns)
{
    Build("<p>Visit the <a href='/x'>Form Card</a>,<b>now</b>\n<b>or</b><br/> never</p>");
    std::u16string text;
    // The blank between two runs is not in their texts, so each run has to add it when it is
    // appended; a run that starts a line adds a line end instead. Nothing is put before the comma,
    // which follows the link directly.
    for (int i = 0; i < frame->GetChildCount(); ++i)
        Child<ZQCCtrlTextEx>(i).AppendText(text, false);
    EXPECT_EQ(text, u"Visit the Form Card,now or\r\nnever");
}

TEST_F(MarkupPageBuilderTest, ALongTextIsShownInRunsOfBoundedLengthThatCutNoCharacter)
{
    // A character beyond U+FFFF stands where the first run would end.
    Build("<p>" + std::string(4095, 'a') + "\xF0\x9F\x98\x80" + std::string(6000, 'b') + "</p>");
    // Runs end at 4096 UTF-16 units. The character after the 4095 letters takes two and would be
    // split, so it opens the second run. That has 2 + 4094 = 4096 units, and the last run has the
    // remaining 1906.
    EXPECT_EQ(Outline(*frame), u"/" + std::u16string(4095, u'a') + u"|\U0001F600" +
                                   std::u16string(4094, u'b') + u"|" + std::u16string(1906, u'b'));

    // A text that arrives in pieces shorter than a run goes on in its last run only that far, in Chinese too.
    for (const std::string_view letter : {"a", "中"}) {
        SCOPED_TRACE(letter);
        std::string piece;
        for (int i = 0; i < 1000; ++i)
            piece += letter;
        Open();
        builder->Parse(AsBytes("<wml><p>"), false);
        for (int i = 0; i < 30; ++i)
            builder->Parse(AsBytes(piece), false);
        builder->Parse(AsBytes("</p></wml>"), true);

        size_t shown = 0;
        for (int i = 0; i < frame->GetChildCount(); ++i) {
            const size_t length = Child<ZQCCtrlTextEx>(i).GetText().size();
            // A piece may be added to a run that is not yet full, so a run can pass the limit,
            // though not twice its length.
            EXPECT_LE(length, 2 * MarkupElementBuilder::kMaxRunLength) << i;
            shown += length;
        }
        // Thirty pieces of a thousand characters must all be there, whichever runs they fell into.
        EXPECT_EQ(shown, 30'000);
    }
}

/// Blanks collapse, but they count towards the length of a run: a run ends at one, and never in a word
/// that stands where the length ends.
TEST_F(MarkupPageBuilderTest, ARunAfterManyBlanksEndsAtABlankAndPartsNoWord)
{
    // The 4096th character of the source falls inside a word in both cases: 2 + 4092 blanks leave
    // two characters before the limit, and 5 + 4090 leave one. The first run ends before the
    // blanks instead, and the word stays whole.
    const std::pair<std::string, std::u16string_view> cases[] = {
        {"开头" + std::string(4092, ' ') + "最后的字 END", u"/开头| 最后的字 END"},
        {"start" + std::string(4090, ' ') + "words end", u"/start| words end"},
    };
    for (const auto& [text, outline] : cases) {
        // Whole, and broken off before its end.
        Build("<wml><card><p>" + text + "</p></card></wml>");
        EXPECT_EQ(Outline(*frame), outline) << text.size();
        Open();
        // The page breaks off in the middle of a closing tag, and the text before it must come out
        // the same.
        builder->Parse(AsBytes("<wml><card><p>" + text + "</p></ca"), false);
        builder->Parse({}, true);
        EXPECT_EQ(Outline(*frame), outline) << text.size();
    }
}

TEST_F(MarkupPageBuilderTest, APrologueIsRepairedOnlyWhileItIsNoLongerThanOneCanBe)
{
    // Ten line breaks before the declaration are put right. Six thousand are more than a prologue
    // may have, so the declaration stays misplaced and nothing is shown.
    for (const size_t blanks : {size_t{10}, size_t{6000}}) {
        const std::string text = std::string(blanks, '\n') + "<?xml version='1.0'?><wml><p>x</p></wml>";
        Open();
        for (size_t at = 0; at < text.size(); at += 1000)
            builder->Parse(AsBytes(text.substr(at, 1000)), false);
        builder->Parse({}, true);
        EXPECT_EQ(Outline(*frame), blanks < 4096 ? u"/x" : u"") << blanks;
    }
}

TEST_F(MarkupPageBuilderTest, WhatStandsBeforeAnErrorStays)
{
    // The closing tag matches no open element and ends the page; the second line was already
    // there, and the third text is lost.
    Build("<p>one<br/>two</q><p>three</p>");
    EXPECT_EQ(Outline(*frame), u"/one/two");
}

/// As lenient readers of markup take them, however the page is cut.
TEST_F(MarkupPageBuilderTest, AStrayCharacterIsMendedAndThePageGoesOn)
{
    // The literals with a zero byte need the sv suffix, or their text would end at that byte, and
    // they are split so that a following letter is not read as part of a hexadecimal escape.
    // References to forbidden control characters vanish, while a surrogate or a number too large
    // becomes U+FFFD. A comment ends only at a full --> after its opening, so the short <!--->
    // swallows the text up to the next one.
    const std::pair<std::string_view, std::u16string_view> cases[] = {
        {"<p>A&B</p><p>second para</p><card><p>second card</p></card>", u"/A&B/second para/second card"},
        {"<p>A & B &#1;x&#xFFFF;y &#65;&#X42; &#xD800;&#99999999999;&</p>", u"/A & B xy AB \uFFFD\uFFFD&"},
        {"<p>1 < 2 <<返回 &nbsp&copy;&c</p>", u"/1 < 2 <<返回 &nbsp©&c"},
        {"<p>a\0b\x01"
         "c\x0B"
         "d\x0C"
         "e\x1B"
         "f\xEF\xBF\xBEg\xEF\xBF\xBFh\xEF\xBF\xBD</p>"sv,
         u"/abcdefgh\uFFFD"},
        {"<p><a href='s?a=1&b=<2'>x&y</a><!-- & < --><![CDATA[&amp;<]]></p>", u"/x&y|&amp;<"},
        {"<p>one</p><!--------><p>two</p><!-- a -- b --><p>three<!--->-- ->x-- -->y<!----->z<!--\x01-->!</p>"
         "<!---x---><p>four</p>"sv,
         u"/one/two/threeyz!/four"},
        {"<p>a <!x> b <!ELEMENT p> c <!-x <!</p>", u"/a <!x> b <!ELEMENT p> c <!-x <!"},
    };
    for (const auto& [content, outline] : cases) {
        const std::string text = "<wml>" + std::string(content) + "</wml>";
        // Cutting after every byte or every third shows that a mend does not depend on seeing the
        // whole construct at once.
        for (const size_t step : {size_t{1}, size_t{3}, text.size()}) {
            SCOPED_TRACE(testing::PrintToString(std::string(content)) + " in pieces of " +
                         std::to_string(step));
            Open();
            for (size_t at = 0; at < text.size(); at += step)
                builder->Parse(AsBytes(text.substr(at, step)), false);
            builder->Parse({}, true);
            EXPECT_EQ(Outline(*frame), outline);
            // A page that was mended has lost nothing, so it does not count as cut short.
            EXPECT_FALSE(builder->GetResult().isCutShort);
        }
    }
    // In an address the bare ampersand and the less-than sign also stay as they were written.
    Build("<p><a href='s?a=1&b=<2'>x</a></p>");
    EXPECT_EQ(ItemOf<ItemLink>(Child(0)).address, u"s?a=1&b=<2");
    Open();
    builder->Parse(AsBytes("<!doctype wml><wml><p>x</p></wml>"), true);
    EXPECT_EQ(Outline(*frame), u"/x");
}

/// An error that no mending helps says that the rest of the page is lost; one past its end loses nothing.
TEST_F(MarkupPageBuilderTest, APageThatAnErrorEndsSaysSo)
{
    EXPECT_TRUE(Build("<p>one<br/>two</q><p>three</p>").isCutShort);
    // One text goes on after the root is closed, one stops with elements open and one ends in a
    // lone bracket. In none of them does an error drop content.
    for (const std::string_view text :
         {"<wml><p>one</p></wml><p>", "<wml><p>one</p><p>two", "<wml><p>one</p><"}) {
        Open();
        builder->Parse(AsBytes(text), true);
        // Only the beginning is compared, because the second text also shows its second paragraph.
        EXPECT_EQ(Outline(*frame).substr(0, 4), u"/one") << text;
        EXPECT_FALSE(builder->GetResult().isCutShort) << text;
    }
}

TEST_F(MarkupPageBuilderTest, NothingGoesIntoAFrameThatHasBeenEmptiedOrRemoved)
{
    Open();
    builder->Parse(AsBytes("<wml><p>one<br/>"), false);
    EXPECT_EQ(Outline(*frame), u"/one");

    // The frame lets go of its form before the forms are deleted, so it keeps no pointer to one
    // that is gone. The count of 1 afterwards is the old run: the input was not added.
    frame->m_pForm = nullptr;
    frame->DeleteForms();
    builder->Parse(AsBytes("<input/>"), false);
    EXPECT_EQ(frame->GetChildCount(), 1);

    Open();
    // The frame is not used after this, since the page owned it; the builder is expected to have
    // noticed and to return none.
    page->RemoveChild(frame);
    EXPECT_FALSE(builder->GetFrame());
}

TEST_F(MarkupPageBuilderTest, Links)
{
    ZQCOptions::GetInstance().m_bPreRead = true;
    // The link without content makes no control, so the children are call, plain, 下一页, bold and
    // 下页, numbered from 0.
    const MarkupPage& result = Build("<a href='wtai://wp/mc;10086'>call</a><a href='empty'/><a>plain</a>"
                                     "<b><a href='2.wml'>下一页</a></b><a href='3.wml'><b>bold</b></a>"
                                     "<a href='2.wml?k=$(k)'>下页</a>");

    EXPECT_EQ(Outline(*frame), u"|call|plain|下一页|bold|下页");
    EXPECT_EQ(ItemOf<ItemLink>(Child(3)).address, u"3.wml");
    EXPECT_EQ(ItemOf<ItemPageCommand>(Child(0)).parameter, u"10086");
    // An a without an address is plain text and takes no focus.
    EXPECT_FALSE(Child(1).CanFocus());
    EXPECT_TRUE(ItemOf<ItemLink>(Child(2)).isReadAhead);
    // What the user types goes in when the link is followed.
    EXPECT_FALSE(ItemOf<ItemLink>(Child(4)).isReadAhead);
    // Of all the links only the one labelled 下一页 is fetched ahead, although its text stands inside
    // a b element.
    ASSERT_EQ(result.resources.m_PreReadLinks.size(), 1u);
    EXPECT_EQ(result.resources.m_PreReadLinks[0].address, u"http://wap.site.cn/dir/2.wml");
}

TEST_F(MarkupPageBuilderTest, APictureIsRequestedOnceForAllItsPlaces)
{
    const auto& requests =
        Build("<img src='a.png'/><img src='b.png'/><a href='x'><img src='/dir/a.png'/></a>")
            .resources.m_PageImages;

    ASSERT_EQ(requests.size(), 2u);
    // The relative and the rooted address resolve to the same picture, so one request serves
    // children 0 and 2, and the picture between them gets table place 1.
    EXPECT_EQ(requests[0].address, u"http://wap.site.cn/dir/a.png");
    EXPECT_THAT(requests[0].childIndexes, testing::ElementsAre(0, 2));
    EXPECT_EQ(requests[1].tableIndex, 1);
    // A picture takes the focus only through the link around it, as the third one does.
    EXPECT_FALSE(Child(0).CanFocus());
    EXPECT_EQ(ItemOf<ItemPictureLink>(Child(2)).address, u"x");
}

TEST_F(MarkupPageBuilderTest, SkippedOptionsDoNotShiftTheSelection)
{
    // Of the five children two make no entry: the option without text or title, and the element
    // that is no option. B shows its title for want of text.
    const auto selected = [&](const std::string& value, std::u16string pick = {}) {
        Build("<select value='" + value +
                  "'><option value='0'/><i>x</i><option value='a'>A</option>"
                  "<option value='b' title='B'/><option onpick='c.wml'>C</option></select>",
              std::move(pick));
        return Child<ZQCComboBox>(0).GetSelectedItem()->m_strCaption;
    };
    // A value that matches goes before the address of the pick. With an empty value the option
    // whose onpick address was picked is selected.
    EXPECT_EQ(selected("b", u"c.wml"), u"B");
    EXPECT_EQ(selected("", u"c.wml"), u"C");
    // The value 0 belongs to the option that was left out, so the selection falls back to the
    // first entry that is listed.
    EXPECT_EQ(selected("0"), u"A");
}

TEST_F(MarkupPageBuilderTest, AnAnchorSubmitsEachPostFieldOnceByItsTextOrItsPicture)
{
    const MarkupPage& result =
        Build("<input name='who' value='me'/><input name='word' type='PASSWORD'/>"
              "<anchor>send<go href='echo' method='POST'><postfield name='a' value='$(who)'/>"
              "<postfield name='b' value='2'/></go><img src='a.png'/></anchor>");

    // The password type is written in capitals and still makes this the login form.
    EXPECT_EQ(result.loginForm, frame->m_pForm);
    // The text and the picture of one anchor are two controls with the same task. Whichever is
    // used, the query has each post field once, and $(who) is filled in from the input's value.
    for (const ZQCObject* activator : {&Child(2), &Child(3)}) {
        EXPECT_TRUE(activator->CanFocus());
        EXPECT_EQ(ItemOf<ItemPageCommand>(*activator).command, ViewCommand::SubmitForm);
        const FormQuery query = activator->m_pForm->MakeQueryString(frame->GetURLParts()).value();
        EXPECT_EQ(query.address, u"http://wap.site.cn/dir/echo");
        EXPECT_EQ(AsText(query.body), "a=me&b=2");
    }

    // An anchor without a task shows nothing at all, and one with a task but no text gets a
    // default caption.
    Build("<anchor>nothing</anchor><anchor><prev/></anchor>");
    EXPECT_EQ(Outline(*frame), u"|提交");
    EXPECT_EQ(ItemOf<ItemPageCommand>(Child(0)).command, ViewCommand::Back);
}

TEST_F(MarkupPageBuilderTest, CardTimers)
{
    const auto delay = [&](const std::string& value) {
        return Build("<card ontimer='next'><timer value='" + value + "'/></card>").card.GetDelay();
    };
    // The value counts tenths of a second, so 30 gives 3000 ms and 2.5 gives 250 ms. Very large
    // numbers stop at one day.
    EXPECT_EQ(delay("30"), 3000ms);
    EXPECT_EQ(delay("2.5"), 250ms);
    EXPECT_EQ(delay("1e30"), 24h);
    // Zero, negative numbers and text that is no number give no delay, so the card stays.
    for (const char* value : {"0", "-1", "soon", "nan"})
        EXPECT_FALSE(delay(value)) << value;

    // Only entering the card forwards sets the address; the event for going back does not replace
    // it, though it comes later in the deck.
    EXPECT_EQ(Build("<onevent type='onenterforward'><go href='in'/></onevent>"
                    "<onevent type='onenterbackward'><go href='out'/></onevent>")
                  .card.m_strTimerUrl,
              u"in");
}

} // namespace
