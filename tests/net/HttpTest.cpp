/*
 * Drives ZQCHttp through whole requests and checks what its caller sees: the result, the notices,
 * the body, the failure reason and the bytes that reached the server. The usual test gives a
 * ScriptedServer its answers, calls Fetch and compares target.Codes(), where 2 is a connection, 5
 * a header, 3 data, 0 the end, 2FFFF a failure, FFFF a cancelled request and FFFFFFFF a stalled
 * one. Repeated 2s therefore count attempts or redirects. One http object serves several requests
 * in a test, so added headers and posted data carry over to the next one.
 */
#include "net/HttpTest.h"

#include "foundation/GlobalStrings.h"
#include "net/Traffic.h"
#include "support/WebServers.h"

#include <fstream>

using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

void HttpTest::Configure(std::string_view deviceIni)
{
    const std::filesystem::path root = DeviceConfig::Get().Root();
    // The stream is a temporary, so the file is written and closed before Load reads it.
    std::ofstream(root / "device.ini") << deviceIni;
    // A failed assertion leaves only this function; the test that called it runs on.
    ASSERT_EQ(DeviceConfig::Load(root, DeviceConfig::Get().Kind()), std::nullopt);
}

namespace {

constexpr std::string_view kChunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n";

// The headers are put right after the Location line, so each of them must bring its own line end.
std::string Redirect(std::string_view location, std::string_view headers = {},
                     std::string_view status = "302")
{
    return HttpAnswer("", Format("Location: %s\r\n%s", location, headers), status);
}

} // namespace

TEST_F(HttpTest, SendsItsLinesInOrderAndCountsTheTraffic)
{
    ScriptedServer server(Answers{HttpAnswer("done")});
    g_strUserAgent = u"塔诺/1";
    http.AddHeader(u"Cookie", u"a=1");
    http.AddHeader(u"Empty", u"");
    http.AddHeader(u"Referer", u"http://r/");
    EXPECT_FALSE(http.AddHeader(u"X", u"1\r\nInjected: 1"));
    http.m_Request.SetPostData(AsBytes("hello"));

    ASSERT_EQ(Fetch(server.Url("/a b\r\nInjected:?q#top"), {.post = true}), NetResult::Success);
    ASSERT_EQ(Fetch(server.Url("")), NetResult::Success);

    const std::string start =
        " HTTP/1.1\r\nHost: " + server.Address() +
        "\r\nAccept: */*\r\nUser-Agent: \xCB\xFE\xC5\xB5/1\r\nCache-Control: max-age=259200\r\n";
    const std::string end = "Cookie: a=1\r\nReferer: http://r/\r\nConnection: Keep-Alive\r\n\r\n";
    // The line break in the path is sent as %0D%0A, the fragment is dropped and the empty header
    // gets no line. The second request is a GET without a body, although the posted data is still
    // set.
    const Answers expected{"POST /a%20b%0D%0AInjected:?q" + start + "Content-Length: 5\r\n" + end + "hello",
                           "GET /" + start + end};
    EXPECT_EQ(server.Requests(), expected);
    EXPECT_EQ(g_ullSentBytes, expected[0].size() + expected[1].size());
    // Two bodies of four bytes: received traffic leaves the headers out, while sent traffic counts
    // whole requests.
    EXPECT_EQ(g_ullRecvBytes, 8);
}

TEST_F(HttpTest, FetchesFromNginxAndKeepsThePortOfItsRedirect)
{
    // nginx answers /dir with a redirect to /dir/, by default as a full address and with the
    // directive off as a path alone. The port must survive either way.
    for (const char* directives : {"", "absolute_redirect off;"}) {
        const Nginx nginx(directives);
        const std::string page = Pattern(40000);
        nginx.Publish("dir/index.html", page);
        http.SetTag(u"tag");

        ASSERT_EQ(Fetch(nginx.Url("/dir"), {.requestId = 7}), NetResult::Success);
        EXPECT_EQ(Body(), page);
        // The redirect shows only as a second 2, since its own header is not reported.
        EXPECT_EQ(target.Codes(), "2 2 5 3 0");
        EXPECT_EQ(target.url, "http://" + nginx.Address() + "/dir/");
        EXPECT_EQ(target.notices[2].dwValue, 40000);
        EXPECT_EQ(target.notices.end()[-2].dwExtra, 40000);
        EXPECT_EQ(target.notices.back().dwRequestId, 7);
        EXPECT_EQ(http.GetResponseHeader("content-type"), "text/html");
        // The tag is gone after one request, which is why the loop sets it each time.
        EXPECT_EQ(http.GetTag(), u"");
        EXPECT_FALSE(http.IsStopped());
    }
}

TEST_F(HttpTest, EveryFramingDrippedByteByByteGivesTheSameGrowingBody)
{
    const std::string body = "hello, 26 letters come after this";
    std::vector<SharedBytes> seen;
    // This runs on the request's thread. The snapshots are compared only after Fetch has waited
    // for the end.
    target.onNotice = [&](const ZQCSOCKETNOTIFY& notice) {
        if (notice.dwCode != ZQCSOCKETNOTIFY::SOCK_DATA) return;
        seen.push_back(http.m_Body.Snapshot());
        EXPECT_EQ(std::ssize(seen.back().bytes), notice.dwValue);
    };

    // The same body framed by its length, by the closing connection and by chunks. The chunks hold
    // 7 and 1A bytes, which is 26 in hexadecimal; the extension after the size and the trailer
    // must not get into the body.
    for (const std::string& answer :
         {HttpAnswer(body), "HTTP/1.0 200 OK\r\n\r\n" + body,
          Format("%s7\r\nhello, \r\n1A;ext\r\n%s\r\n0\r\nTrailer: 1\r\n\r\n", kChunked, body.substr(7))}) {
        ScriptedServer server([&](const Peer& peer) {
            for (const char& byte : answer) {
                // Sending single bytes lets a read end inside a number, a name or a line break.
                peer.Send({&byte, 1});
                Sleep(Milliseconds(1));
            }
        });
        ASSERT_EQ(Fetch(server.Url()), NetResult::Success) << answer;
        EXPECT_EQ(target.Codes(), "2 5 3 0");
        EXPECT_EQ(Body(), body);
    }

    // Neither growth nor later requests have moved what a reader holds.
    for (const SharedBytes& snapshot : seen)
        EXPECT_TRUE(body.starts_with(AsText(snapshot.bytes)));
}

TEST_F(HttpTest, AFramedBodyCutAnywhereFails)
{
    for (const std::string& answer :
         {HttpAnswer("hello"), Format("%s2\r\nhe\r\n3\r\nllo\r\n0\r\n", kChunked)}) {
        // The chunked answer is whole once the line of its zero chunk has ended, with no blank
        // line after it. Cut one byte earlier, at "0\r", it must fail.
        for (size_t length = 0; length <= answer.size(); ++length) {
            ScriptedServer server(Answers{answer.substr(0, length)});
            const bool whole = length == answer.size();
            EXPECT_EQ(Fetch(server.Url()), whole ? NetResult::Success : NetResult::Failed) << length;
            EXPECT_THAT(target.Codes(), EndsWith(whole ? " 0" : " 2FFFF"));
        }
    }
}

TEST_F(HttpTest, AnswersEndAsTheyShould)
{
    // The text before the filler takes 13 bytes and the two line ends 4, so taking off 17 makes
    // the header exactly as long as asked. At 10239 bytes it is still read, at 10240 no longer.
    const auto headerOf = [](size_t size) {
        return "HTTP/1.1 200 " + std::string(size - 17, 'x') + "\r\n\r\n";
    };
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string chunked(kChunked);
    // A single 2 before the failure means that the request was not repeated, three mean that it
    // was. A length of 9000000000000000000 still fits a signed 64-bit number, so the header is
    // accepted and the missing bytes fail later. The chunk size 10000000000000001 is 2^64 + 1 in
    // hexadecimal; wrapped to 64 bits it would be 1 and match the x that follows.
    const std::pair<std::string, std::string_view> cases[] = {
        {HttpAnswer(""), "2 5 3 0"},
        {HttpAnswer("x", "Connection: close\r\n"), "2 5 3 0"},
        {"HTTP/1.1 100 Continue\r\n\r\n" + HttpAnswer("x"), "2 5 5 3 0"},
        {headerOf(10239), "2 5 3 0"},
        {headerOf(10240), "2 2 2 2FFFF"},
        {"nonsense\r\n\r\n", "2 2 2 2FFFF"},
        {Redirect("/", "", "307"), "2 2 2 2FFFF"},
        {Redirect(""), "2 2FFFF"},
        {Redirect("mailto:a@127.0.0.1"), "2 2FFFF"},
        {ok + "Content-Length: -1\r\n\r\nx", "2 2FFFF"},
        {ok + "Content-Length: 99999999999999999999\r\n\r\nx", "2 2FFFF"},
        {ok + "Content-Length: 9000000000000000000\r\n\r\nx", "2 5 3 2FFFF"},
        {chunked + "zz\r\n\r\n", "2 5 2FFFF"},
        {chunked + "-1\r\nx\r\n0\r\n\r\n", "2 5 2FFFF"},
        {chunked + "10000000000000001\r\nx\r\n0\r\n\r\n", "2 5 2FFFF"},
        {chunked + "1\r\nxy\r\n0\r\n\r\n", "2 5 3 2FFFF"},
        {"HTTP/1.1 200 OK\nContent-Length: 1\n\nx", "2 5 3 0"},
        {"HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n1\nx\n0\n\n", "2 5 3 0"},
        {HttpAnswer("x", "Content-Range: bytes 0-0/2\r\n", "206"), "2 2FFFF"},
    };
    for (const auto& [answer, codes] : cases) {
        ScriptedServer server(Answers{answer});
        Fetch(server.Url());
        EXPECT_EQ(target.Codes(), codes) << answer.substr(0, 100);
    }
}

TEST_F(HttpTest, FailuresSayWhy)
{
    ScriptedServer server(Answers{HttpAnswer("gone", "", "404 Not Found")});
    EXPECT_EQ(Fetch(server.Url()), NetResult::Failed);
    EXPECT_EQ(target.Codes(), "2 2 2 2FFFF");
    EXPECT_EQ(http.GetStatusCode(), 404);

    const LoopbackPort closed;
    // The only notice carries the socket error in dwValue: 10061 for a refused connection, 11001
    // for an unknown host, and 0 for a scheme that opens no connection. The status has to go back
    // to 0 from the 404 before.
    for (const auto& [url, error] : {std::pair<std::u16string, int>{closed.Url(), 10061},
                                     {u"http://unknown.test/", 11001},
                                     {u"ftp://f/x", 0}}) {
        EXPECT_EQ(Fetch(url), NetResult::Failed);
        ASSERT_EQ(target.Codes(), "2FFFF");
        EXPECT_EQ(target.notices[0].dwValue, error);
        EXPECT_EQ(http.GetStatusCode(), 0);
        EXPECT_FALSE(http.IsStopped());
    }

    // An empty address fails without a single notice, not even 2FFFF, so here only the result
    // tells of the failure.
    EXPECT_EQ(Fetch(u""), NetResult::Failed);
    EXPECT_EQ(target.Codes(), "");
}

TEST_F(HttpTest, AFailureKnowsItsReason)
{
    std::string cookies;
    // These lines come to 40890 bytes, far past the 10240 that a header must stay under. A later
    // case passes the same bound with one long line.
    for (int cookie = 0; cookie < 2000; ++cookie)
        cookies += Format("Set-Cookie: c%d=1\r\n", cookie);
    const std::pair<std::string, NetFailure> answers[] = {
        {HttpAnswer("x"), NetFailure::None},
        {HttpAnswer("", "", "404 Not Found"), NetFailure::NoAnswer},
        {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nx", NetFailure::NoAnswer},
        {HttpAnswer("x", cookies), NetFailure::TooLarge},
        {HttpAnswer("x", "Set-Cookie: big=" + std::string(100'000, 'x') + "\r\n"), NetFailure::TooLarge},
        {HttpAnswer("x", "", "99999999999999999999 OK"), NetFailure::Unreadable},
        {"HTTP/1.1 2000 OK\r\n\r\n", NetFailure::Unreadable},
        {"HTTP/1.1 20\r\n\r\n", NetFailure::Unreadable},
        {"<wml></wml>", NetFailure::Unreadable},
    };
    for (const auto& [answer, reason] : answers) {
        ScriptedServer server(Answers{answer});
        Fetch(server.Url());
        EXPECT_EQ(http.GetFailure(), reason) << answer.substr(0, 60);
        // A number that is not a status is none, however long it is.
        if (reason == NetFailure::Unreadable) {
            EXPECT_EQ(http.GetStatusCode(), 0);
        }
    }

    // A length or a chunk that is not framed as it should be cannot be read either, though the status can.
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string unframed[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: lots\r\n\r\nx",
        "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nx",
        "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nx",
        chunked + "zz\r\nx\r\n0\r\n\r\n",
        chunked + "1\r\nxy\r\n0\r\n\r\n",
    };
    for (const std::string& answer : unframed) {
        ScriptedServer server(Answers{answer});
        Fetch(server.Url());
        EXPECT_EQ(http.GetFailure(), NetFailure::Unreadable) << answer;
    }

    ScriptedServer server(Answers{HttpAnswer("x")});
    const std::u16string https = Format(u"https://%s/", server.Address());
    // The posted data is what makes the https address a refused one; without it the request would
    // be sent.
    http.m_Request.SetPostData(AsBytes("password"));
    const std::pair<std::u16string, NetFailure> refused[] = {
        {u"ftp://f/x", NetFailure::OtherScheme},
        {u"file:///sdcard/a.wml", NetFailure::OtherScheme},
        {u"mailto:a@b.cn", NetFailure::OtherScheme},
        {u"javascript:alert(1)", NetFailure::OtherScheme},
        {https, NetFailure::Unsafe},
    };
    for (const auto& [url, reason] : refused) {
        EXPECT_EQ(Fetch(url, {.post = true}), NetResult::Failed);
        EXPECT_EQ(http.GetFailure(), reason);
    }
    // Only the https address names this server, so the zero shows that the request was refused
    // before the form went out.
    EXPECT_THAT(server.Requests(), SizeIs(0));

    for (const std::string_view location : {"ftp://f/x", "javascript:alert(1)", "mailto:a@b.cn"}) {
        ScriptedServer redirect(Answers{Redirect(location)});
        EXPECT_EQ(Fetch(redirect.Url()), NetResult::Failed);
        EXPECT_EQ(http.GetFailure(), NetFailure::OtherScheme) << location;
    }

    // A redirect to a port that nobody listens on has no answer, whatever the redirect's own status was.
    ScriptedServer closed(Answers{Redirect("http://127.0.0.1:1/x")});
    EXPECT_EQ(Fetch(closed.Url()), NetResult::Failed);
    EXPECT_EQ(http.GetFailure(), NetFailure::NoAnswer);
    EXPECT_EQ(http.GetStatusCode(), 0);
}

/// As the oldest servers send it: the body alone, until the connection closes. Only from port 80, here
/// through a proxy.
TEST_F(HttpTest, ABodyWithoutAHeaderIsReadOnlyFromTheWebPort)
{
    ScriptedServer server(Answers{"<wml>old</wml>"});
    // The proxy answers for old.test, so the name need not exist and both requests below get the
    // same bytes.
    Configure(Format("[connection Internet]\nproxy = %s\n", server.Address()));
    EXPECT_EQ(Fetch(u"http://old.test/"), NetResult::Success);
    EXPECT_EQ(Body(), "<wml>old</wml>");
    EXPECT_EQ(http.GetStatusCode(), 200);
    // The port in the address decides, not the port of the proxy that is connected to. With port
    // 80 the bare body even counts as status 200.
    EXPECT_EQ(Fetch(u"http://old.test:8080/"), NetResult::Failed);
    EXPECT_EQ(http.GetFailure(), NetFailure::Unreadable);
}

TEST_F(HttpTest, AStatusOrHeaderThatFailsIsAskedThreeTimesAPostTooButABrokenBodyOnce)
{
    const std::string whole = HttpAnswer("hello");
    const std::pair<std::string, size_t> cases[] = {
        {HttpAnswer("gone", "", "404 Not Found"), 3},
        {"", 3},
        {whole.substr(0, whole.size() - 2), 1},
    };
    http.m_Request.SetPostData(AsBytes("form"));
    for (const auto& [answer, count] : cases) {
        ScriptedServer server(Answers{answer});
        EXPECT_EQ(Fetch(server.Url(), {.post = true}), NetResult::Failed);
        // A repeated POST carries its form in full again, so a server can receive the same form
        // three times.
        EXPECT_THAT(server.Requests(),
                    AllOf(SizeIs(count), Each(AllOf(StartsWith("POST / "), EndsWith("form")))))
            << answer;
    }
}

TEST_F(HttpTest, ABodyThatStallsOrHasNoEndFails)
{
    ScriptedServer silent([](const Peer& peer) {
        peer.Send("HTTP/1.1 200 OK\r\n\r\nx");
        peer.Hang();
    });
    EXPECT_EQ(Fetch(silent.Url(), {.timeout = Milliseconds(500)}), NetResult::Stalled);
    EXPECT_THAT(target.Codes(), EndsWith("2 5 3 FFFFFFFF"));

    ScriptedServer endless([](const Peer& peer) {
        const std::string block(1 << 20, 'x');
        // The server goes on until Send returns false, so the request has to end by its own limit
        // of 64 MiB.
        for (bool open = peer.Send("HTTP/1.1 200 OK\r\n\r\n"); open;)
            open = peer.Send(block);
    });
    EXPECT_EQ(Fetch(endless.Url()), NetResult::Failed);
    // The size may miss the limit by 5120 bytes, the same bound that the first piece keeps to in
    // the test of an early finish.
    EXPECT_NEAR(http.m_Body.Snapshot().bytes.size(), 64 << 20, 5120);
    EXPECT_EQ(http.GetFailure(), NetFailure::TooLarge);
}

TEST_F(HttpTest, TheTargetCanStopOrFinishEarly)
{
    ScriptedServer server(Answers{HttpAnswer(Pattern(20000))});
    const std::pair<ZQCSOCKETNOTIFY::Code, std::string_view> stops[] = {
        {ZQCSOCKETNOTIFY::SOCK_CONNECTED, "2 FFFF"},
        {ZQCSOCKETNOTIFY::SOCK_HEADER, "2 5 FFFF"},
        {ZQCSOCKETNOTIFY::SOCK_DATA, "2 5 3 FFFF"}};
    for (const auto& stop : stops) {
        // Only the code under test clears bContinue, so the notices before it must still arrive in
        // their order.
        target.onNotice = [&](ZQCSOCKETNOTIFY& notice) { notice.bContinue = notice.dwCode != stop.first; };
        EXPECT_EQ(Fetch(server.Url()), NetResult::Cancelled);
        EXPECT_EQ(target.Codes(), stop.second);
        EXPECT_TRUE(http.IsStopped());
    }

    // The flag is set at every notice, even before there is a body. The request still goes on to
    // its first piece, and then ends as a success instead of a cancelled request.
    target.onNotice = [](ZQCSOCKETNOTIFY& notice) { notice.bFinish = true; };
    EXPECT_EQ(Fetch(server.Url()), NetResult::Success);
    ASSERT_THAT(target.notices, SizeIs(5));
    EXPECT_LE(Body().size(), 5120);
    // The five notices are 2, 5, the first piece, the closing data notice and 0, so index 3 holds
    // the final size.
    EXPECT_EQ(target.notices[3].dwExtra, std::ssize(Body()));
}

TEST_F(HttpTest, RunsOnTheCallingThreadOnceWhenAsked)
{
    ScriptedServer server(Answers{HttpAnswer("x")});
    std::thread::id thread;
    target.onNotice = [&](const ZQCSOCKETNOTIFY&) { thread = std::this_thread::get_id(); };

    http.m_fAsync = false;
    // Called without Fetch, because the request has already ended when DownLoad returns and there
    // is nothing to wait for.
    EXPECT_EQ(http.DownLoad(server.Url(), {.target = &target}), NetResult::Success);
    EXPECT_EQ(Body(), "x");
    EXPECT_EQ(thread, std::this_thread::get_id());

    // Nothing has set m_fAsync back, yet this request runs on another thread.
    Fetch(server.Url(), {.lowPriority = true});
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(HttpTest, AHeaderOnlyRequestReportsItsEndOnlyForAClosingServer)
{
    ScriptedServer server(Answers{HttpAnswer("x"), HttpAnswer("x", "Connection: close\r\n")});
    // Only the answer that closes the connection brings a 0. A caller that waited for that code
    // would wait in vain on a connection that is kept open.
    for (const char* codes : {"2", "2 0"}) {
        EXPECT_EQ(Fetch(server.Url(), {.headerOnly = true}), NetResult::Success);
        EXPECT_EQ(target.Codes(), codes);
        EXPECT_EQ(Body(), "");
    }
}

TEST_F(HttpTest, ATargetThatIsGoneHearsNothingWhileTheRequestGoesOn)
{
    ScriptedServer server(Answers{HttpAnswer("x")});
    // The target leaves during its first notice. The object itself still exists, so it is the
    // missing registration that silences it, and the body is read to its end all the same.
    target.onNotice = [&](const ZQCSOCKETNOTIFY&) { ZQCWindowMgr::UnregisterObject(&target); };
    EXPECT_EQ(Fetch(server.Url()), NetResult::Success);
    EXPECT_EQ(target.Codes(), "2");
    EXPECT_EQ(Body(), "x");
}

TEST_F(HttpTest, FollowsTwentyRedirectsAndNoMore)
{
    for (const size_t count : {20, 21}) {
        // With 20 redirects, request 21 gets the x. With 21 redirects it gets one more redirect,
        // which is not followed, so both cases send 21 requests.
        Answers answers(count, Redirect("/again"));
        answers.push_back(HttpAnswer("x"));
        ScriptedServer server(answers);
        EXPECT_EQ(Fetch(server.Url()), count == 20 ? NetResult::Success : NetResult::Failed);
        EXPECT_THAT(server.Requests(), SizeIs(21));
    }
}

TEST_F(HttpTest, OnlySeeOtherTurnsAPostIntoAGet)
{
    // Each Location is resolved against the address before it: from /dir/a, b gives /dir/b, then
    // ../c?x gives /c?x, and ?y keeps that path and gives /c?y.
    ScriptedServer server(
        Answers{Redirect("b", "", "301"), Redirect("../c?x"), Redirect("?y", "", "303"), HttpAnswer("")});
    http.m_Request.SetPostData(AsBytes("secret"));
    ASSERT_EQ(Fetch(server.Url("/dir/a"), {.post = true}), NetResult::Success);

    const auto posts = [](const char* line) { return AllOf(HasSubstr(line), EndsWith("secret")); };
    // After 301 and 302 the POST is repeated with its body. After 303 neither the body nor its
    // Content-Length may remain.
    EXPECT_THAT(server.Requests(),
                ElementsAre(posts("POST /dir/a "), posts("POST /dir/b "), posts("POST /c?x "),
                            AllOf(HasSubstr("GET /c?y "), Not(HasSubstr("Content-Length")))));
}

TEST_F(HttpTest, RedirectsMergeCookiesAndLeaveThemWithTheirHost)
{
    const std::string big(1000, 'v');
    ScriptedServer other(Answers{HttpAnswer("")});
    ScriptedServer server(
        Answers{Redirect("/b", Format("Set-Cookie: big=%s; Path=/\r\nset-cookie: sid=new\r\n", big)),
                Redirect(Format("http://localhost:%d/c", other.Port()), "Set-Cookie: late=1\r\n")});
    http.AddHeader(u"Cookie", u"a=1; sid=old");

    ASSERT_EQ(Fetch(server.Url()), NetResult::Success);
    // The match also pins the place of the line, right after Cache-Control. The new sid replaces
    // the old one, and the Path attribute is not sent back.
    EXPECT_THAT(server.Requests()[1],
                HasSubstr("259200\r\nCookie: a=1;big=" + big + ";sid=new\r\nConnection"));
    // The second redirect leads to another host, so the caller's own cookies stay behind, and so
    // does late=1, which came with that very redirect.
    EXPECT_THAT(other.Requests(), ElementsAre(Not(HasSubstr("Cookie"))));
}

TEST_F(HttpTest, SendsNothingPrivateToAnHttpsAddress)
{
    ScriptedServer server(Answers{HttpAnswer("")});
    // The scripted server receives this https address as a plain HTTP request, which is why a
    // request with a form or a cookie has to be refused.
    const std::u16string url = Format(u"https://%s/", server.Address());
    EXPECT_EQ(Fetch(url), NetResult::Success);

    http.m_Request.SetPostData(AsBytes("password"));
    EXPECT_EQ(Fetch(url, {.post = true}), NetResult::Failed);

    // Clear takes the form away, so the cookie alone must cause the refusal, even with its name in
    // lower case.
    http.m_Request.Clear();
    http.AddHeader(u"cookie", u"sid=1");
    EXPECT_EQ(Fetch(url), NetResult::Failed);
    EXPECT_THAT(server.Requests(), SizeIs(1));
}
