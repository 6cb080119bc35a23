/*
 * Checks the order in which posts, input, paints, timers and background work reach a window, and
 * what becomes of waiting sends, payloads and nested loops when a thread or window ends. The
 * fixture's main window records its messages for Take, while a test's hook sees them as they
 * arrive and supplies the answer. Messages are handled when the display runs, or in a modal loop
 * within that run.
 */
#include "WindowFixture.h"
#include "platform/window/Input.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

using MessageTest = WindowFixture;

TEST_F(MessageTest, PostsAndInputKeepTheirOrderAndComeBeforeThePaint)
{
    InvalidateRect(main.window);
    PostMessage(main.window, WM_USER, 1);
    QueueKeyDown('5');
    PostMessage(main.window, WM_USER, 2);
    // The window is marked already, so both calls together give one paint, after everything
    // queued.
    InvalidateRect(main.window);
    display.Run();

    EXPECT_THAT(main.Take(WM_PAINT, WM_USER),
                ElementsAre(Pair(WM_USER, 1), Pair(WM_KEYDOWN, '5'), Pair(WM_CHAR, '5'), Pair(WM_USER, 2),
                            Pair(WM_PAINT, 0)));
}

TEST_F(MessageTest, BackgroundPostsWaitForPostsInputAndThePaintAndHoldTheirOwnPaints)
{
    constexpr UINT kWork = WM_USER + 1;
    // Each turn of the work marks the window and posts the next, as long work in slices does.
    main.hook = [&](UINT message, WPARAM turn, LPARAM) {
        // Turn 3 neither marks the window nor posts, which ends the chain.
        if (message != kWork || turn == 3) return 0;
        InvalidateRect(main.window);
        PostBackgroundMessage(main.window, kWork, turn + 1);
        if (turn == 1) QueueKeyDown('5');
        return 0;
    };
    PostBackgroundMessage(main.window, kWork, 1);
    PostMessage(main.window, WM_USER, 1);
    InvalidateRect(main.window);
    display.Run();

    // The key from turn 1 comes ahead of turn 2 and lets the held paint out behind it. No input
    // follows turn 2, so its paint waits until the work is done.
    EXPECT_THAT(main.Take(WM_PAINT, kWork),
                ElementsAre(Pair(WM_USER, 1), Pair(WM_PAINT, 0), Pair(kWork, 1), Pair(WM_KEYDOWN, '5'),
                            Pair(WM_CHAR, '5'), Pair(WM_PAINT, 0), Pair(kWork, 2), Pair(kWork, 3),
                            Pair(WM_PAINT, 0)));
}

TEST_F(MessageTest, APayloadLivesUntilItsMessageIsHandledOrDropped)
{
    const auto payload = std::make_shared<int>();
    long sharesInHandler = 0;
    main.hook = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_USER) sharesInHandler = payload.use_count();
        return 0;
    };
    PostMessage(main.window, WM_USER, 0, 0, payload);
    display.Run();
    // One share is the test's and one the message's; the latter is released once the message has
    // been handled.
    EXPECT_EQ(sharesInHandler, 2);
    EXPECT_EQ(payload.use_count(), 1);

    PostMessage(main.window, WM_USER, 0, 0, payload);
    // The posted message is still waiting, so destroying the window must drop it along with its
    // payload.
    DestroyWindow(main.window);
    EXPECT_FALSE(PostMessage(main.window, WM_USER, 0, 0, payload));
    EXPECT_EQ(payload.use_count(), 1);
}

TEST_F(MessageTest, AWorkersSendIsAnsweredAlsoInsideANestedLoop)
{
    std::atomic<LRESULT> answer = 0;
    main.hook = [](UINT message, WPARAM wParam, LPARAM) {
        // The answer is doubled on the UI thread alone, so 42 also shows which thread ran the
        // handler.
        return message == WM_USER && IsUiThread() ? wParam * 2 : 0;
    };

    Thread worker;
    display.Then([&] {
        worker.Start([&] {
            answer = SendMessage(main.window, WM_USER, 21);
            // The answer is stored after the loop has dealt with the send, so another message is
            // needed to make it look at its condition again.
            PostMessage(main.window, WM_NULL);
        });
        RunModalLoop([&] { return answer != 0; });
    });
    EXPECT_TRUE(display.Run());
    EXPECT_EQ(answer, 42);
}

TEST_F(MessageTest, ASenderStoppedFromInsideItsOwnMessageLeavesThePayloadBehind)
{
    Thread worker;
    std::string read;
    main.hook = [&](UINT message, WPARAM wParam, LPARAM) {
        if (message != WM_USER) return 0;
        // Ends the worker while it waits for this very answer, and its own share of the text goes
        // with it. The read below relies on the share held by the message.
        worker.Stop();
        read = *FromParam<std::string>(wParam);
        return 1;
    };
    // Neither the handler's 1 nor the 0 given to a stopped sender, so the check also shows that
    // SendMessage returned.
    LRESULT answer = -1;
    worker.Start([&] {
        const auto text = std::make_shared<std::string>("still here");
        answer = SendMessage(main.window, WM_USER, ToParam(text.get()), 0, text);
    });

    ASSERT_TRUE(display.RunUntil([&] { return !read.empty(); }));
    EXPECT_EQ(read, "still here");
    EXPECT_EQ(answer, 0);
}

TEST_F(MessageTest, AWaitingSendIsNeverDeliveredOnceItsSenderOrItsWindowIsGone)
{
    const auto payload = std::make_shared<int>();
    Thread worker;
    const auto startSending = [&] {
        worker.Start([&] { EXPECT_EQ(SendMessage(main.window, WM_USER, 0, 0, payload), 0); });
        // The count rises once SendMessage holds a share, so the send is under way before the test
        // goes on.
        while (payload.use_count() == 1)
            std::this_thread::yield();
    };

    startSending();
    worker.Stop();
    display.Run();

    startSending();
    // Must also release the waiting sender with 0, or the Join below would never return.
    DestroyWindow(main.window);
    worker.Join();
    EXPECT_THAT(main.Take(WM_USER), IsEmpty());
}

TEST_F(MessageTest, ATimerTicksUntilItIsKilled)
{
    std::map<WPARAM, int> ticks;
    main.hook = [&](UINT message, WPARAM id, LPARAM) {
        // Timer 1 ends itself at its second tick. Timer 2 runs on to five, which leaves time for a
        // wrong third tick to show.
        if (message == WM_TIMER && ++ticks[id] == 2 && id == 1) KillTimer(main.window, id);
        // A window that never stops painting must not starve its timers.
        if (message == WM_PAINT && ticks[2] < 5) InvalidateRect(main.window);
        return 0;
    };
    InvalidateRect(main.window);
    SetTimer(main.window, 1, Milliseconds(10));
    SetTimer(main.window, 2, Milliseconds(10));

    ASSERT_TRUE(display.RunUntil([&] { return ticks[2] >= 5; }));
    EXPECT_EQ(ticks[1], 2);
}

TEST_F(MessageTest, DiscardingInputSparesOtherMessages)
{
    QueueKeyDown(VK_UP);
    QueuePenDown({100, 100});
    // Posted directly rather than queued as input, yet discarded: the kind of message decides.
    PostMessage(main.window, WM_LBUTTONUP);
    PostMessage(main.window, WM_COMMAND, 7);
    DiscardInputMessages();
    display.Run();
    EXPECT_THAT(main.Take(WM_KEYDOWN, WM_USER), ElementsAre(Pair(WM_COMMAND, 7)));
}

TEST_F(MessageTest, DiscardingInputMayStopAtACountOfEachKind)
{
    for (WPARAM each = 1; each <= 3; ++each) {
        PostMessage(main.window, WM_MOUSEMOVE, each);
        PostMessage(main.window, WM_CHAR, each);
    }
    PostMessage(main.window, WM_COMMAND, 7);
    // Takes up to two of each kind, the oldest first, so of the values 1, 2 and 3 the last one
    // stays.
    DiscardInputMessages(2);
    display.Run();
    EXPECT_THAT(main.Take(WM_KEYDOWN, WM_USER),
                ElementsAre(Pair(WM_MOUSEMOVE, 3), Pair(WM_CHAR, 3), Pair(WM_COMMAND, 7)));
}

TEST_F(MessageTest, ClosingEndsEveryNestedLoop)
{
    const Probe popup({.style = WS_VISIBLE, .parent = main.window});
    main.hook = [](UINT message, WPARAM, LPARAM) {
        if (message == WM_DESTROY) PostQuitMessage();
        return 0;
    };
    // The condition is never met, so only the quit can end this inner loop. It is still running
    // when QueueClose takes its turn.
    display.Then([] { EXPECT_FALSE(RunModalLoop([] { return false; })); }).Then(QueueClose);

    // The inner loop must not use up the quit: the outer run has to end by it as well.
    EXPECT_FALSE(display.Run());
    EXPECT_EQ(display.TakeFailure(), "");
    // The popup is a child of the main window and is destroyed with it.
    EXPECT_FALSE(IsWindow(popup.window));
}

} // namespace
