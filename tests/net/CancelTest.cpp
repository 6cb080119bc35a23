// Everything that these requests wait for takes longer than a test may, so one that is not woken fails its
// test.

#include "net/HttpTest.h"
#include "platform/kernel/Event.h"
#include "platform/net/TcpSocket.h"
#include "platform/window/Message.h"

#include <random>

#include <netdb.h>

namespace {

// Global because getaddrinfo below, a C function that knows no fixture, sets it to tell a test
// that the lookup is under way.
Event g_lookupBegan;

void Hang(const Peer& peer)
{
    peer.Hang();
}

ptrdiff_t CountEntries(const char* folder)
{
    // Listing /proc/self/fd opens a descriptor of its own, which is counted too; it cancels out
    // when two counts are compared.
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

/// How a caller ends a request that it no longer wants.
enum class Ending { Cancel, NewDownLoad };
constexpr Ending kEndings[] = {Ending::Cancel, Ending::NewDownLoad};

/// How long ending a request may keep its caller, whatever the request is doing.
constexpr Milliseconds kPrompt(50);

class CancelTest : public HttpTest {
protected:
    void Start(std::u16string_view url)
    {
        ASSERT_EQ(http.DownLoad(url, {.target = &target}), NetResult::Success);
    }

    /// A new request for nothing ends the old one as any new request does, and starts nothing.
    void End(Ending ending)
    {
        const auto began = std::chrono::steady_clock::now();
        if (ending == Ending::Cancel)
            http.Cancel();
        else
            EXPECT_EQ(http.DownLoad(u""), NetResult::Failed);
        EXPECT_LT(std::chrono::steady_clock::now() - began, kPrompt);
    }

    /// Only a cancel tells the target; a new request ends the old one in silence.
    void ExpectEndingGives(Ending ending, std::string_view codesSoFar)
    {
        End(ending);
        std::string codes(codesSoFar);
        if (ending == Ending::Cancel) {
            // Codes are joined by a blank, so FFFF stands alone when no notice came before.
            codes += codes.empty() ? "FFFF" : " FFFF";
            EXPECT_TRUE(http.IsStopped());
        }
        EXPECT_EQ(target.Codes(), codes);
        target.notices.clear();
    }

    void ExpectCancelGives(std::string_view codes)
    {
        // The notices are kept here, unlike in ExpectEndingGives, so a second call with the same
        // codes proves that a second cancel tells the target nothing.
        End(Ending::Cancel);
        EXPECT_EQ(target.Codes(), codes);
        EXPECT_TRUE(http.IsStopped());
    }
};

} // namespace

/// The name service of these tests knows no name, and does not answer for "slow.test".
extern "C" int getaddrinfo(const char* name, const char*, const addrinfo*, addrinfo**)
{
    if (std::string_view(name) == "slow.test") {
        g_lookupBegan.Set();
        // An hour is far beyond the 50 ms of kPrompt, so an ending passes only if it does not wait
        // for the lookup to return.
        Sleep(std::chrono::hours(1));
    }
    return EAI_NONAME;
}

TEST_F(CancelTest, DuringTheBringUp)
{
    Configure("[connection Slow]\nstatus = waiting");
    for (const Ending ending : kEndings) {
        Start(u"http://localhost/");
        // Cancelled means here that the wait of 20 ms ran out. The request itself goes on, as the
        // cancel afterwards still gives its notice.
        EXPECT_EQ(http.Wait(Milliseconds(20)), NetResult::Cancelled);
        ExpectEndingGives(ending, "");
    }
}

TEST_F(CancelTest, DuringANameLookup)
{
    for (const Ending ending : kEndings) {
        Start(u"http://slow.test/");
        g_lookupBegan.Wait();
        ExpectEndingGives(ending, "");
    }
}

TEST_F(CancelTest, DuringAConnect)
{
    LoopbackPort full;
    // On Linux a backlog of 0 still holds one connection that nobody accepts. `first` takes that
    // place and stays open, so the request's connect hangs instead of being refused.
    full.Listen(0);
    TcpSocket first;
    first.Open();
    first.Connect(Ipv4Address::Loopback, full.Port());

    for (const Ending ending : kEndings) {
        Start(full.Url());
        EXPECT_EQ(http.Wait(Milliseconds(20)), NetResult::Cancelled);
        ExpectEndingGives(ending, "");
    }
}

TEST_F(CancelTest, AtASilentServer)
{
    ScriptedServer server(Hang);
    size_t requests = 0;
    for (const Ending ending : kEndings) {
        Start(server.Url());
        // The server counts over its whole life, so the second round waits for request 2.
        server.WaitForRequests(++requests);
        ExpectEndingGives(ending, "2");
    }
}

TEST_F(CancelTest, AtASilentServerTellsTheTargetOnceOnTheCallingThread)
{
    ScriptedServer server(Hang);
    std::thread::id thread;
    // Each notice overwrites the id, so what is left belongs to the last one, the FFFF of the
    // cancel.
    target.onNotice = [&](const ZQCSOCKETNOTIFY&) { thread = std::this_thread::get_id(); };
    Start(server.Url());
    server.WaitForRequests(1);

    ExpectCancelGives("2 FFFF");
    ExpectCancelGives("2 FFFF");
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(http.Wait(), NetResult::Success);
}

TEST_F(CancelTest, FromInsideTheMessageThatTheRequestIsSending)
{
    struct Canceller : ZQCPage {
        Canceller() : ZQCPage(false) {}

        LRESULT WndProc(UINT, WPARAM, LPARAM) override
        {
            // The request is still waiting for this message to be answered, so an ending that
            // waited for the request here would never return.
            end();
            done = true;
            return 0;
        }

        std::function<void()> end;
        bool done = false;
    } canceller;

    ScriptedServer server(Answers{HttpAnswer("x")});
    target.onNotice = [&](const ZQCSOCKETNOTIFY& notice) {
        if (notice.dwCode == ZQCSOCKETNOTIFY::SOCK_DATA) ZQCWindowMgr::SendCall(&canceller, WM_COMMAND, 0, 0);
    };
    for (const Ending ending : kEndings) {
        canceller.done = false;
        canceller.end = [&] { ExpectEndingGives(ending, "2 5 3"); };
        Start(server.Url());
        ASSERT_TRUE(display.RunUntil([&] { return canceller.done; }));
    }
}

TEST_F(CancelTest, FromTheRequestsOwnNotice)
{
    ScriptedServer server(Hang);
    // The handler also runs for the FFFF that its own Cancel sends and so cancels again from
    // within; the codes show that this adds nothing.
    target.onNotice = [&](const ZQCSOCKETNOTIFY&) { http.Cancel(); };
    EXPECT_EQ(Fetch(server.Url()), NetResult::Cancelled);
    EXPECT_EQ(target.Codes(), "2 FFFF");
}

TEST_F(CancelTest, ReleasesAWorkerThatRunsOrAwaitsTheRequest)
{
    // With m_fAsync the worker sits in Wait, without it in DownLoad itself; the cancel must free
    // it from both.
    for (const bool async : {true, false}) {
        ScriptedServer server(Hang);
        NetResult result{NetResult::Failed};
        Thread worker;
        worker.Start([&] {
            http.m_fAsync = async;
            result = http.DownLoad(server.Url());
            if (async) result = http.Wait();
        });
        server.WaitForRequests(1);
        http.Cancel();
        worker.Join();
        EXPECT_EQ(result, NetResult::Cancelled);
    }
}

TEST_F(CancelTest, AStoppedWorkerLeavesItsWaitAndStartsNothing)
{
    ScriptedServer server(Hang);
    Thread worker;
    worker.Start([&] {
        Start(server.Url());
        EXPECT_EQ(http.Wait(), NetResult::Cancelled);
        EXPECT_EQ(http.DownLoad(server.Url()), NetResult::Cancelled);
    });
    server.WaitForRequests(1);
    worker.Stop();
    // Stopping the worker left its request running, so the cancel still gives FFFF. A single 2
    // shows that the second DownLoad started nothing.
    ExpectCancelGives("2 FFFF");
}

TEST_F(CancelTest, ANewRequestEndsTheOldOneWithoutANoticeAndFreesItsFile)
{
    ScriptedServer silent(Hang);
    ScriptedServer server(Answers{HttpAnswer("x")});
    RecordingTarget earlier;
    http.DownLoad(silent.Url(), {.target = &earlier, .file = FilePath()});
    silent.WaitForRequests(1);

    EXPECT_EQ(Fetch(server.Url()), NetResult::Success);
    EXPECT_EQ(earlier.Codes(), "2");
    EXPECT_TRUE(DeleteFile(FilePath()));

    // An empty address starts nothing, so what it cut short leaves nothing to wait for.
    http.DownLoad(silent.Url(), {.target = &earlier});
    silent.WaitForRequests(2);
    EXPECT_EQ(http.DownLoad(u""), NetResult::Failed);
    EXPECT_EQ(http.Wait(), NetResult::Success);
    EXPECT_EQ(earlier.Codes(), "2 2");
}

TEST_F(CancelTest, AThousandAtRandomMomentsLeaveNothingBehind)
{
    const std::string answer = "HTTP/1.1 200 OK\r\n\r\n" + Pattern(100000);
    // One fetch before the counts, so that threads and descriptors which stay open after their
    // first use are part of both.
    Fetch(ScriptedServer(Answers{answer}).Url());
    const ptrdiff_t threads = CountEntries("/proc/self/task");
    const ptrdiff_t descriptors = CountEntries("/proc/self/fd");
    {
        ScriptedServer server(Answers{answer});
        std::minstd_rand random;
        for (int round = 0; round < 1000; ++round) {
            target.notices.clear();
            Thread worker;
            worker.Start([&, round] {
                http.m_fAsync = round % 3 != 0;
                http.DownLoad(server.Url(), {.target = &target, .file = round % 5 == 0 ? FilePath() : u""});
                http.Wait();
            });

            std::this_thread::sleep_for(std::chrono::microseconds(random() % 1500));
            const SharedBytes body = http.m_Body.Snapshot();
            // The stop must come before the cancel: a worker that has not yet reached DownLoad
            // would otherwise start its request after the cancel and wait for all of it.
            worker.RequestStop();
            http.Cancel();
            // The bool on the right counts as 0 or 1: no end if nothing was told, otherwise
            // exactly one, which the next check wants last.
            ASSERT_EQ(std::ranges::count_if(target.notices, &ZQCSOCKETNOTIFY::IsEnd),
                      !target.notices.empty());
            ASSERT_TRUE(target.notices.empty() || target.notices.back().IsEnd());
            // The snapshot can catch any moment of the download, so it must be a prefix of the
            // body, the last 100,000 bytes of the answer. An empty one passes too.
            ASSERT_TRUE(answer.substr(answer.size() - 100000).starts_with(AsText(body.bytes)));
        }
    }
    EXPECT_EQ(CountEntries("/proc/self/fd"), descriptors);
    // A joined thread is still listed for a moment.
    while (CountEntries("/proc/self/task") > threads)
        std::this_thread::yield();
}
