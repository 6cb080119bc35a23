/*
 * Downloads into a file from nginx, through a proxy and from scripted servers, and checks the
 * bytes of the file, the run of notices and the Range headers that were sent. FetchToFile first
 * writes the bytes that are already present, and the request then asks for what follows them.
 * Through the proxy a download is cut into bounded ranges; without it, one open range asks for the
 * whole rest.
 */
#include "net/HttpTest.h"
#include "support/WebServers.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

using DownloadTest = HttpTest;

namespace {

// The range goes in as written and is not compared with the body here, so a case can promise bytes
// that it does not bring.
std::string Partial(std::string_view range, std::string_view body)
{
    return HttpAnswer(body, Format("Content-Range: bytes %s\r\n", range), "206 Partial Content");
}

} // namespace

TEST_F(DownloadTest, ComesThroughAProxyInRanges)
{
    const Nginx nginx;
    const TinyProxy proxy;
    const std::string content = Pattern(700000);
    nginx.Publish("big", content);
    Configure("[connection Office]\nproxy = " + proxy.Address());

    ASSERT_EQ(FetchToFile(nginx.Url("/big"), ""), NetResult::Success);
    EXPECT_TRUE(FileContent() == content);
    EXPECT_EQ(target.Codes(), "2 5 3 2 5 3 2 5 3 0");
    // The third range asks up to byte 921599, but only 85600 bytes follow the first 614400. The
    // last SOCK_DATA counts that one answer, not the file.
    EXPECT_EQ(target.notices.end()[-2].dwValue, 700000 - 614400);
    EXPECT_THAT(proxy.ReadLog(), HasSubstr("GET http://" + nginx.Address() + "/big HTTP/1.1"));

    Fetch(nginx.Url("/big"), {.headerOnly = true});
    EXPECT_THAT(nginx.ReadLog(), StartsWith("GET /big HTTP/1.1 bytes=0-307199 206\n"
                                            "GET /big HTTP/1.1 bytes=307200-614399 206\n"
                                            "GET /big HTTP/1.1 bytes=614400-921599 206\n"));
}

TEST_F(DownloadTest, ResumesWhereTheFileEndsAndKnowsAWholeOne)
{
    const Nginx nginx;
    const std::string content = Pattern(700000);
    nginx.Publish("big", content);

    for (const size_t present : {1000, 699999, 700000}) {
        ASSERT_EQ(FetchToFile(nginx.Url("/big"), content.substr(0, present)), NetResult::Success);
        EXPECT_TRUE(FileContent() == content);
        EXPECT_EQ(target.Codes(), "2 5 3 0");
        EXPECT_EQ(target.notices[1].dwValue, 700000);
        // A whole file brings no piece, only the end of an empty body.
        EXPECT_GE(target.notices[2].dwValue, present < content.size() ? present : 0);
        // A piece's notice counts from the start of the file, the closing one only the bytes of
        // this answer: with 699999 present, the first says at least 699999 and the last says 1.
        EXPECT_EQ(target.notices.end()[-2].dwValue, 700000 - present);
    }
    EXPECT_THAT(nginx.ReadLog(), StartsWith("GET /big HTTP/1.1 bytes=1000- 206\n"));
    EXPECT_EQ(http.GetStatusCode(), 416);
}

TEST_F(DownloadTest, TheServersRangeDecidesWhereTheDataGoes)
{
    const std::string bare = "HTTP/1.1 206 Partial Content\r\n";
    // Every case starts with "abcd" in the file. A range may overlap it, so 2-5 gives "ab" and
    // "CDEF", but 5-6 would leave a gap and 0-3 brings nothing past the end, so neither writes.
    // Where 4-8 promises five bytes and two arrive, the request fails, yet those two stay in the
    // file.
    const struct {
        std::string answer;
        NetResult result;
        std::string_view file;
    } cases[] = {
        {HttpAnswer("new"), NetResult::Success, "new"},
        {Partial("2-5/6", "CDEF"), NetResult::Success, "abCDEF"},
        {bare + "Content-Range: bytes 4-4/5\r\n\r\nE", NetResult::Success, "abcdE"},
        {Partial("4-5/*", "EF"), NetResult::Success, "abcdEF"},
        {"HTTP/1.1 100 Continue\r\n\r\n" + Partial("4-4/5", "E"), NetResult::Success, "abcdE"},
        {Partial("5-6/7", "FG"), NetResult::Failed, "abcd"},
        {Partial("0-3/9", "ABCD"), NetResult::Failed, "abcd"},
        {Partial("4-2/9", ""), NetResult::Failed, "abcd"},
        {Partial("-4-5/6", "EF"), NetResult::Failed, "abcd"},
        {Partial("0-9223372036854775807/*", "x"), NetResult::Failed, "abcd"},
        {bare + "\r\nEF", NetResult::Failed, "abcd"},
        {Partial("4-8/9", "EF"), NetResult::Failed, "abcdEF"},
        {bare + "Content-Range: bytes 4-8/9\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nE\r\n0\r\n\r\n",
         NetResult::Failed, "abcdE"},
        {HttpAnswer("", "Content-Range: bytes */3\r\n", "416"), NetResult::Failed, "abcd"},
    };
    for (const auto& [answer, result, file] : cases) {
        ScriptedServer server(Answers{answer});
        EXPECT_EQ(FetchToFile(server.Url(), "abcd"), result) << answer;
        EXPECT_EQ(FileContent(), file) << answer;
    }
}

TEST_F(DownloadTest, AsksAgainAfterARangeStalls)
{
    ScriptedServer server([](const Peer& peer) {
        // The first answer brings two of its four bytes and hangs. After the timeout the request
        // goes on from byte 2, not from the start.
        peer.Send(peer.index == 0 ? Partial("0-3/4", "ab") : Partial("2-3/4", "cd"));
        peer.Hang();
    });
    EXPECT_EQ(FetchToFile(server.Url(), "", {.timeout = Milliseconds(500)}), NetResult::Success);
    EXPECT_EQ(FileContent(), "abcd");
    EXPECT_THAT(server.Requests(),
                ElementsAre(HasSubstr("Range: bytes=0-\r"), HasSubstr("Range: bytes=2-\r")));
}

TEST_F(DownloadTest, FailsWhenTheFileCannotBeOpened)
{
    ScriptedServer server(Answers{HttpAnswer("x")});
    EXPECT_EQ(Fetch(server.Url(), {.file = u"\\missing\\file"}), NetResult::Failed);
    // An answer that cannot be stored is asked for three times before the failure is reported.
    EXPECT_EQ(target.Codes(), "2 2 2 2FFFF");
}
