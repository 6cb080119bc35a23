// WAP sites: their pages in every encoding, their cards' events, their forms and their cookies.

#include "browser/Packages.h"
#include "e2e/SiteTest.h"
#include "foundation/Format.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Event.h"
#include "ui/ViewCommand.h"

#include <cstdlib>

#include <gmock/gmock.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

namespace {

using Peer = ScriptedServer::Peer;

// The link closes the poem, so its text on the screen means that the lines before it have been
// read. It also carries an entity, shown as a plain "&", and a relative address.
constexpr std::string_view kPoem =
    "<p>床前明月光<br/><b>疑是地上霜</b></p><p><a href='next'>举头&amp;低头</a></p>";

// `encoding` changes only the declaration. The bytes are UTF-8 in any case, and a caller that
// wants them to agree with another declaration passes the result through InGb2312.
std::string Poem(std::string_view encoding)
{
    return Format("<?xml version='1.0' encoding='%s'?>\n<!DOCTYPE wml PUBLIC '-//WAPFORUM//DTD WML 1.1//EN' "
                  "'http://www.wapforum.org/DTD/wml_1.1.xml'>\n%s",
                  encoding, Deck(kPoem, "title='静夜思'"));
}

std::string InGb2312(std::string_view text)
{
    return WideToAnsi(Utf8ToWide(text));
}

/// A chunk for each byte.
std::string ChunkedAnswer(std::string_view body)
{
    // "ab" becomes the chunks "1\r\na\r\n" and "1\r\nb\r\n", then the closing "0\r\n\r\n". Every
    // character of more than one byte is thus split between chunks.
    std::string answer = Format("HTTP/1.1 200 OK\r\n%sTransfer-Encoding: chunked\r\n\r\n", kWmlType);
    for (const char byte : body)
        answer += std::string("1\r\n") + byte + "\r\n";
    return answer + "0\r\n\r\n";
}

// Starts the program before each test body, so a test that changes device.ini has to start it
// again. Most decks are opened through WapUrl, which makes the browser fetch them from the site
// directly.
class WapTest : public SiteTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    /// What a command makes of the file "in" as the file "out".
    std::string Convert(std::string_view command, std::string_view input) const
    {
        // The command runs in the test's root folder, where it must read "in" and write "out" by
        // those names. An exit status other than zero fails the test.
        Write("in", input);
        EXPECT_EQ(std::system(Format("cd '%s' && %s", root.Path().string(), command).c_str()), 0);
        return Read("out");
    }

    std::string GzipAnswer(std::string_view body) const
    {
        return HttpAnswer(Convert("gzip <in >out", body), Format("%sContent-Encoding: gzip\r\n", kWmlType));
    }

    void ExpectPoem()
    {
        // Waits for the last line of the poem, then for the status bar to clear, and only then
        // looks for the title and the earlier lines, each checked once without waiting.
        ASSERT_TRUE(drive->Wait("举头&低头"));
        ASSERT_TRUE(ComesToRest());
        for (const char* text : {"静夜思", "床前明月光", "疑是地上霜"})
            EXPECT_TRUE(drive->Shows(text)) << text;
    }

    /// Opens `deck` in GB2312, types `typed` into the field that shows `field`, and follows each of `ways` in
    /// turn, back each time; each of `answers` answers "收到".
    void TypeAndFollowEach(const std::string& deck, std::initializer_list<const char*> answers,
                           const char* field, std::string_view typed, std::initializer_list<const char*> ways)
    {
        // The header names the charset that the deck is really written in, which is what the
        // expected escapes of the answers rest on.
        site.Serve("/deck",
                   HttpAnswer(InGb2312(Deck(deck)), "Content-Type: text/vnd.wap.wml; charset=gb2312\r\n"));
        for (const char* path : answers)
            site.Serve(path, WmlAnswer("<p>收到</p>"));

        ASSERT_TRUE(Enter(site.WapUrl("/deck")));
        ASSERT_TRUE(drive->Click(field));
        // Typed once, for all the ways. The text joins what the field already holds: "李" typed
        // into "Li" makes "Li李".
        ASSERT_TRUE(drive->Type(typed));
        for (const char* way : ways) {
            ASSERT_TRUE(drive->Click(way));
            ASSERT_TRUE(drive->Wait("收到"));
            // Going back has to bring the deck up with its variables as typed, since the next way
            // sends them again.
            ASSERT_TRUE(drive->Command(ViewCommand::Back));
        }
    }
};

INSTANTIATE_TEST_SUITE_P(, WapTest, KeypadAndTouch());

TEST_P(WapTest, APageReadsTheSameHoweverItIsEncodedAndAReloadReplacesIt)
{
    const std::string text = Poem("UTF-8");
    const std::string gb2312 = InGb2312(Poem("GB2312"));
    // The cases differ in where the charset can be learned: from the header, from the declaration
    // alone, or, for the gateway, from UTF-8 bytes that contradict a declaration of GB2312. One
    // has a line break before its declaration. The WMLC case needs the xml2wbxml tool on the
    // machine.
    const std::pair<const char*, std::string> answers[] = {
        {"plain", HttpAnswer(text, kWmlType)},
        {"chunked", ChunkedAnswer(text)},
        {"gzip", GzipAnswer(text)},
        {"GB2312", HttpAnswer(gb2312, "Content-Type: text/vnd.wap.wml; charset=gb2312\r\n")},
        {"GB2312 by its declaration", ChunkedAnswer("\r\n" + gb2312)},
        {"GB2312 by its declaration, gzip", GzipAnswer(gb2312)},
        {"converted by a gateway", HttpAnswer(Poem("GB2312"), kWmlType)},
        {"WMLC", HttpAnswer(Convert("xml2wbxml -o out in 2>/dev/null", text),
                            "Content-Type: application/vnd.wap.wmlc\r\n")},
    };
    site.Serve("/start", WmlAnswer("<p><a href='poem'>起点</a></p>"));
    ASSERT_TRUE(Enter(site.WapUrl("/start")));

    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        // Every round replaces the answer at the same address, so a poem that fails to show
        // belongs to the case named in the trace.
        site.Serve("/poem", answer);
        ASSERT_TRUE(drive->Click("起点"));
        ExpectPoem();
        ASSERT_TRUE(drive->Command(ViewCommand::Reload));
        ExpectPoem();
        ASSERT_TRUE(drive->Command(ViewCommand::Back));
    }
    // Each round went back once for the one page that it opened, and the reload added no step of
    // its own, so the start deck is on the screen again.
    EXPECT_TRUE(drive->Shows("起点"));
}

TEST_P(WapTest, CompressedWmlFromTheTranscodingServiceCountsAsTheSitesOwnPage)
{
    // A second server plays the transcoding service, so that what reaches the service and what
    // reaches the site can be told apart.
    Site service;
    Write("device.ini",
          Format("[portal]\ncontent = %s\ntranscoding = %s\n", portal.Address(), service.Address()));
    // SetUp has already started the program without this device.ini, so it is started anew to take
    // the address of the service.
    ASSERT_TRUE(Start());

    service.Serve("/parse/", HttpAnswer(AsText(PagePart(InGb2312(Poem("GB2312"))).bytes),
                                        "Content-Type: text/vnd.wap.wmlz; charset=gb2312\r\n"));
    // The host is not one of WapUrl's, so the page is asked of the service, whose answer stands
    // under "/parse/" whatever query comes with it.
    ASSERT_TRUE(Enter(Format("example.com.localhost:%d/poems/1", site.Port())));
    ExpectPoem();
    ASSERT_TRUE(drive->Click("举头"));
    // "next" read against /poems/1 gives /poems/next at the site. The request itself is the proof
    // that the deck kept the site's address; its 404 does not matter.
    EXPECT_TRUE(Eventually([&] { return !site.Requests("/poems/next").empty(); }));
}

TEST_P(WapTest, TheWordsOfEntitiesAndOfItalicsShowAndALinkInItalicsIsOneLink)
{
    site.Serve("/deck", WmlAnswer("<p>and&nbsp;nbsp &copy;&bogus;</p><p>Nested <b><i>both</i></b>,"
                                  "<a href='next'>one <i>two</i> three</a></p><p>after</p>"));
    site.Serve("/next", WmlAnswer("<p>arrived</p>"));

    ASSERT_TRUE(Enter(site.WapUrl("/deck")));
    ASSERT_TRUE(drive->Wait("after"));
    for (const char* text : {"and\u00A0nbsp", "\u00A9&bogus;", "both", "one two three"})
        EXPECT_TRUE(drive->Shows(text)) << text;
    ASSERT_TRUE(drive->Click("one two three"));
    EXPECT_TRUE(drive->Wait("arrived"));
}

TEST_P(WapTest, TwoWindowsThatLoadAtOnceKeepTheirEncodingsApart)
{
    const std::string plain = WmlAnswer("<p>前半</p><p>后半</p>");
    const std::string packed = GzipAnswer(InGb2312(Poem("GB2312")));
    // Serves `answer` up to `pause`, then holds the rest until the returned event is set. The
    // script copies all that it uses, because the site outlives this test's locals, and the event
    // is shared between the two.
    const auto inTwoSteps = [&](const std::string& path, const std::string& answer, size_t pause) {
        const auto goOn = std::make_shared<Event>();
        site.Serve(path, [=](const Peer& peer) {
            peer.Send(answer.substr(0, pause));
            goOn->Wait();
            peer.Send(answer.substr(pause));
        });
        return goOn;
    };
    // The cut falls one byte into "后", which UTF-8 writes in three, so this window is left with
    // half a character while the other one loads.
    const auto endPlain = inTwoSteps("/plain", plain, plain.find("后半") + 1);
    // Lacking its last byte, the gzip stream is still unfinished when both windows are released.
    const auto endPacked = inTwoSteps("/packed", packed, packed.size() - 1);

    ASSERT_TRUE(Enter(site.WapUrl("/plain")));
    ASSERT_TRUE(drive->Wait("前半"));
    ASSERT_TRUE(drive->Command(ViewCommand::NewWindow));
    ASSERT_TRUE(Enter(site.WapUrl("/packed")));
    // The status shows that the second load is under way, so that both are open before either may
    // end.
    ASSERT_TRUE(drive->Wait("读取文本"));

    endPlain->Set();
    endPacked->Set();
    // The window opened last is the one on the screen, so the poem is expected here and the plain
    // deck only after the switch below.
    ExpectPoem();
    EXPECT_FALSE(drive->Shows("后半"));
    ASSERT_TRUE(drive->Command(ViewCommand::NextWindow));
    EXPECT_TRUE(drive->Wait("后半"));
    EXPECT_TRUE(drive->Shows("前半"));
}

TEST_P(WapTest, ACardMovesOnWhenItIsEnteredOrItsTimeIsUp)
{
    // Three ways to move on follow each other: an attribute of the card, an onevent element, and a
    // timer. WML counts timers in tenths of a second, so the third card stays for 0.2 seconds.
    site.Serve("/door", WmlAnswer("<p>门口</p>", "onenterforward='hall'"));
    site.Serve("/hall", WmlAnswer("<onevent type='onenterforward'><go href='wait'/></onevent><p>门厅</p>"));
    site.Serve("/wait", WmlAnswer("<timer value='2'/><p>稍候</p>", "ontimer='room'"));
    site.Serve("/room", WmlAnswer("<p>到了</p>"));

    ASSERT_TRUE(Enter(site.WapUrl("/door")));
    ASSERT_TRUE(drive->Wait("到了"));
    ASSERT_TRUE(ComesToRest());

    // Only the timer's card stays behind, and it does not move on a second time.
    ASSERT_TRUE(drive->Command(ViewCommand::Back));
    EXPECT_TRUE(drive->Shows("稍候"));
    // From the timer's card this step reaches the start page, so neither the door nor the hall was
    // left in the history.
    ASSERT_TRUE(drive->Command(ViewCommand::Back));
    EXPECT_TRUE(drive->Shows("首页"));
    // One request each, although the timer's card was shown twice: going back did not fetch it
    // again.
    for (const char* path : {"/door", "/hall", "/wait", "/room"})
        EXPECT_THAT(site.Requests(path), SizeIs(1)) << path;
}

TEST_P(WapTest, ACardThatLeadsToItselfIsGivenUp)
{
    site.Serve("/circle", WmlAnswer("<p>原地</p>", "onenterforward='circle'"));
    ASSERT_TRUE(Enter(site.WapUrl("/circle")));
    ASSERT_TRUE(ComesToRest());
    // The typed address accounts for the first request and the card's own moves for the other 20,
    // after which the program has to come to rest.
    EXPECT_THAT(site.Requests("/circle"), SizeIs(21));
}

TEST_P(WapTest, FormsAndLinksSendTheVariablesThatTheScreenShows)
{
    const auto anchor = [](std::string_view method) {
        return Format("<anchor>用%s<go href='sent' method='%s'><postfield name='n' value='$(name)'/>"
                      "<postfield name='s' value='$(season)'/></go></anchor><br/>",
                      method, method);
    };
    site.Serve("/form",
               WmlAnswer("<p><input name='name' value='Li'/><br/><select name='season'>"
                         "<option value='1'>春天</option><option value='3'>秋天</option></select><br/>" +
                         anchor("get") + anchor("post") + "<a href='sent?s=$(season)'>用链接</a></p>"));
    site.Serve("/sent", WmlAnswer("<p>收到</p>"));

    ASSERT_TRUE(Enter(site.WapUrl("/form")));
    // The first click opens the list by the option that it shows, and the second picks the other
    // one, which sets "season" to 3.
    ASSERT_TRUE(drive->Click("春天"));
    ASSERT_TRUE(drive->Click("秋天"));
    ASSERT_TRUE(drive->Click("Li"));
    ASSERT_TRUE(drive->Type("&塔"));
    for (const char* way : {"用get", "用post", "用链接"}) {
        ASSERT_TRUE(drive->Click(way));
        ASSERT_TRUE(drive->Wait("收到"));
        ASSERT_TRUE(drive->Command(ViewCommand::Back));
    }

    // The field holds "Li&塔" by now. The "&" must go as %26 or it would end the value, and "塔"
    // goes as its three UTF-8 bytes.
    const std::string pairs = "n=Li%26%E5%A1%94&s=3";
    // The requests stand in the order of the ways. GET carries the pairs in its address and POST
    // at the end of its body, while the link sends just the variable that it names.
    EXPECT_THAT(site.Requests("/sent"),
                ElementsAre(StartsWith("GET /sent?" + pairs),
                            AllOf(StartsWith("POST /sent "), EndsWith(pairs)), StartsWith("GET /sent?s=3 ")));
}

TEST_P(WapTest, AGb2312SiteIsAnsweredInGb2312AndItsOwnEscapesGoAsTheyAre)
{
    const auto anchor = [](std::string_view label, std::string_view charset) {
        return Format("<anchor>%s<go href='login' method='post' %s><postfield name='n' value='$(name)'/>"
                      "</go></anchor><br/>",
                      label, charset);
    };
    // The escapes in the first link are the GB2312 bytes of "手机", which the second link writes out
    // in characters; both have to reach the site as the same bytes. The first link's %3A must not
    // be turned back into a colon.
    const std::string deck = "<p><input name='name' value='Li'/><br/>" + anchor("登录", "") +
                             anchor("用万国码", "accept-charset='utf-8'") +
                             "<a href='find?key=%CA%D6%BB%FA&amp;at=a%3Ab'>转义</a><br/>"
                             "<a href='find?key=手机&amp;who=$(name)'>原文</a></p>";
    ASSERT_NO_FATAL_FAILURE(
        TypeAndFollowEach(deck, {"/login", "/find"}, "Li", "李", {"登录", "用万国码", "转义", "原文"}));

    // "李" is C0 EE in GB2312 and E6 9D 8E in UTF-8, so the second anchor shows that its
    // accept-charset outweighs the deck's charset.
    EXPECT_THAT(site.Requests("/login"),
                ElementsAre(EndsWith("\r\n\r\nn=Li%C0%EE"), EndsWith("\r\n\r\nn=Li%E6%9D%8E")));
    EXPECT_THAT(site.Requests("/find"), ElementsAre(StartsWith("GET /find?key=%CA%D6%BB%FA&at=a%3Ab "),
                                                    StartsWith("GET /find?key=%CA%D6%BB%FA&who=Li%C0%EE ")));
}

TEST_P(WapTest, WhatTheUserTypesReachesAGb2312SiteWholeThroughLinksGosAndPostfields)
{
    // The two fields serve different links: "m" takes the typed text, while "w" keeps its value,
    // whose "%41" looks like an escape and so tells the conversions apart.
    const std::string deck = "<p><input name='m' value='你好'/><br/><input name='w' value='中%41'/><br/>"
                             "<a href='/smg?m=$(m)&amp;t=SYSOP&amp;i=12&amp;sid=0AB3KX9QZ'>回复</a><br/>"
                             "<a href='/conv?e=$(w:E)&amp;u=$(w:u)&amp;n=$(w:noesc)'>转换</a><br/>"
                             "<anchor>搜索<go href='/search?key=$(m)&amp;f=$m'/></anchor><br/>"
                             "<anchor>发表<go href='/post' method='post'><postfield name='a' value='$(m)'/>"
                             "<postfield name='e' value='$(m:escape)'/><postfield name='n' value='$(m:n)'/>"
                             "<postfield name='b' value='1'/></go></anchor></p>";
    ASSERT_NO_FATAL_FAILURE(TypeAndFollowEach(deck, {"/smg", "/conv", "/search", "/post"}, "你好",
                                              " a=1&b=2#x 50%26😀한", {"回复", "转换", "搜索", "发表"}));

    // What the code page lacks goes as its numeric reference, and none of the user's text as the address's
    // syntax.
    const std::string typed = "%C4%E3%BA%C3%20a%3D1%26b%3D2%23x%2050%2526%26%23128512%3B%26%2354620%3B";
    // The value that was escaped twice: each "%" becomes "%25", as %C4 turns into %25C4. Stepping
    // on by three passes the inserted digits, so that no sign is escaped again.
    std::string twice = typed;
    for (size_t at = 0; (at = twice.find('%', at)) != std::string::npos; at += 3)
        twice.insert(at + 1, "25");
    EXPECT_THAT(site.Requests("/smg"),
                ElementsAre(StartsWith("GET /smg?m=" + typed + "&t=SYSOP&i=12&sid=0AB3KX9QZ ")));
    // From "中%41" the escaping form makes %2541, the unescaping one reads %41 as "A", and the one
    // without escaping leaves %41 alone. "中" itself goes as its GB2312 bytes in all three.
    EXPECT_THAT(site.Requests("/conv"),
                ElementsAre(StartsWith("GET /conv?e=%D6%D0%2541&u=%D6%D0A&n=%D6%D0%41 ")));
    EXPECT_THAT(site.Requests("/search"),
                ElementsAre(StartsWith(Format("GET /search?key=%s&f=%s& ", typed, typed))));
    // In a postfield the form's own encoding comes after the variable's conversion, so ":escape"
    // yields the doubled escapes, while ":n" gives the same as no conversion.
    EXPECT_THAT(site.Requests("/post"),
                ElementsAre(EndsWith(Format("\r\n\r\na=%s&e=%s&n=%s&b=1", typed, twice, typed))));
}

/// A deck's variables are filled in before its address is read against the deck's, and an address that the
/// user types is no deck's: it goes as it was typed.
TEST_P(WapTest, ALinkTakesTheDecksVariablesBeforeItIsResolvedAndATypedAddressTakesNone)
{
    // The variable holds a path from the root with a query. Filled in first, the link leads to
    // /x?k=1; resolved first, it would have been taken as a name under /dir/.
    site.Serve("/dir/deck",
               WmlAnswer("<p><input name='p' value='/x?k=1'/><br/><a href='$(p:n)'>跳转</a></p>"));
    site.Serve("/x", WmlAnswer("<p>收到</p>"));
    site.Serve("/typed", WmlAnswer("<p>照打</p>"));

    ASSERT_TRUE(Enter(site.WapUrl("/dir/deck")));
    ASSERT_TRUE(drive->Click("跳转"));
    ASSERT_TRUE(drive->Wait("收到"));
    ASSERT_TRUE(drive->Command(ViewCommand::Back));
    ASSERT_TRUE(drive->Wait("跳转"));
    // The deck on the screen has a value for "p", so a replacement would show in the request if
    // typed addresses were treated like links.
    ASSERT_TRUE(Enter(site.WapUrl("/typed?q=$(p)&r=$p")));
    ASSERT_TRUE(drive->Wait("照打"));

    EXPECT_THAT(site.Requests("/x"), ElementsAre(StartsWith("GET /x?k=1 ")));
    EXPECT_THAT(site.Requests("/typed"), ElementsAre(StartsWith("GET /typed?q=$(p)&r=$p ")));
}

/// The header's charset counts first, then the declaration, then the bytes; and a deck is answered in the
/// charset that it was read in, whatever its declaration says.
TEST_P(WapTest, ADeckIsReadAndAnsweredInTheCharsetThatItWasWrittenIn)
{
    const auto form = [](std::string_view text) {
        return Deck(Format("<p>%s<br/><input name='name' value='Li'/><br/><anchor>Submit<go href='login' "
                           "method='post'><postfield name='n' value='$(name)'/></go></anchor></p>",
                           text));
    };
    const std::string typed = "Content-Type: text/vnd.wap.wml; charset=%s\r\n";
    // The code page lacks the character, which GB18030 writes in four bytes.
    std::string fourBytes = InGb2312(form("四字节#"));
    // The "#" holds the place through the conversion to the code page, and the four bytes are put
    // in afterwards, since converting them would spoil them.
    fourBytes.replace(fourBytes.find('#'), 1, "\x95\x32\x82\x36");
    const struct {
        const char* path;
        std::string answer;
        const char* shown;
        // In GB18030 the emoji is 94 39 FC 36. The bytes 39 and 36 are the digits "9" and "6",
        // which need no escape, hence "%949%FC6". Latin-1 has neither character, and that deck is
        // answered in UTF-8.
        const char* sent; ///< Once 李😀 is typed.
    } decks[] = {
        {"/latin", HttpAnswer(form("caf\xE9 na\xEFve"), Format(typed, "iso-8859-1")), "café naïve",
         "Li%E6%9D%8E%F0%9F%98%80"},
        {"/gb18030", HttpAnswer(fourBytes, Format(typed, "GB18030")), "四字节𠀀", "Li%C0%EE%949%FC6"},
        {"/gateway", HttpAnswer("<?xml version='1.0' encoding='gb2312'?>" + form("网关转成万国码"), kWmlType),
         "网关转成万国码", "Li%E6%9D%8E%F0%9F%98%80"},
    };
    site.Serve("/login", WmlAnswer("<p>收到</p>"));

    for (const auto& [path, answer, shown, sent] : decks) {
        SCOPED_TRACE(path);
        site.Serve(path, answer);
        ASSERT_TRUE(Enter(site.WapUrl(path)));
        ASSERT_TRUE(drive->Wait(shown));
        ASSERT_TRUE(drive->Click("Li"));
        ASSERT_TRUE(drive->Type("李😀"));
        ASSERT_TRUE(drive->Click("Submit"));
        ASSERT_TRUE(drive->Wait("收到"));
        // All three decks post to the same path and the requests add up, so the last one belongs
        // to this round.
        EXPECT_THAT(site.Requests("/login").back(), EndsWith(Format("\r\n\r\nn=%s", sent)));
    }
}

TEST_P(WapTest, PickingAnOptionLoadsItsPageWithThatOptionChosen)
{
    // Both pages carry the same list with no option marked, so the second page shows "乙卷" only if
    // the pick was carried over to it.
    const std::string list =
        "<p><select><option onpick='1'>甲卷</option><option onpick='2'>乙卷</option></select></p>";
    site.Serve("/1", WmlAnswer(list));
    site.Serve("/2", WmlAnswer(list + "<p>第二卷</p>"));

    ASSERT_TRUE(Enter(site.WapUrl("/1")));
    ASSERT_TRUE(drive->Click("甲卷"));
    ASSERT_TRUE(drive->Click("乙卷"));
    ASSERT_TRUE(drive->Wait("第二卷"));
    EXPECT_TRUE(drive->Shows("乙卷"));
}

TEST_P(WapTest, ASitesCookiesGoBackToItAndToNoOtherHost)
{
    // Both links lead to the same server, one under the WAP name and one by its loopback address,
    // which makes them two hosts to the browser. The second cookie names that other host as its
    // domain, and must not be sent there.
    site.Serve("/login", HttpAnswer(Deck(Format("<p><a href='mine'>本站</a><br/><a href='%s'>别处</a></p>",
                                                site.Url("/other"))),
                                    Format("%sSet-Cookie: user=li; path=/\r\n"
                                           "Set-Cookie: planted=1; domain=127.0.0.1\r\n",
                                           kWmlType)));
    for (const char* path : {"/mine", "/other"})
        site.Serve(path, WmlAnswer("<p>收到</p>"));

    ASSERT_TRUE(Enter(site.WapUrl("/login")));
    for (const char* link : {"本站", "别处"}) {
        ASSERT_TRUE(drive->Click(link));
        ASSERT_TRUE(drive->Wait("收到"));
        ASSERT_TRUE(drive->Command(ViewCommand::Back));
    }
    EXPECT_THAT(site.Requests("/mine"), ElementsAre(HasSubstr("Cookie: user=li")));
    EXPECT_THAT(site.Requests("/other"), ElementsAre(Not(HasSubstr("Cookie"))));
}

TEST_P(WapTest, HtmlFromAWapSiteGoesThroughTheTranscodingService)
{
    site.Serve("/start", WmlAnswer(Format("<p><a href='%s'>网页</a></p>", site.Url("/page"))));
    // The unclosed tags keep this page from being read as a deck, so its text can show only after
    // a conversion.
    site.Serve("/page", HttpAnswer("<h1>标题<p>不是 XML", "Content-Type: text/html\r\n"));

    ASSERT_TRUE(Enter(site.WapUrl("/start")));
    ASSERT_TRUE(drive->Click("网页"));
    EXPECT_TRUE(drive->Wait("不是 XML"));
}

} // namespace
