/*
 * Checks the window system from creation and painting to input, focus, the caret and pen gestures.
 * Probe windows fill themselves with a colour and note every message, so a test can compare the
 * pixels on the display with the messages that led to them. Painting is deferred: a change marks a
 * window, and UpdateWindow or the display's loop paints it later. Child positions are relative to
 * the parent, and since the main window starts at row 26, most expected coordinates include that
 * offset. Worker threads may draw and invalidate too.
 */
#include "WindowFixture.h"
#include "platform/gdi/Text.h"
#include "platform/system/Screen.h"
#include "platform/window/Caret.h"
#include "platform/window/Gesture.h"
#include "platform/window/Input.h"
#include "platform/window/WindowObject.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

using WindowTest = WindowFixture;

constexpr COLORREF kRed = WebColor(0xFF0000);
constexpr COLORREF kBlue = WebColor(0x0000FF);
constexpr COLORREF kGreen = WebColor(0x00FF00);

TEST_F(WindowTest, CreationComesFirstAndThePaintLater)
{
    Probe popup({.style = WS_VISIBLE, .rect = {50, 50, 100, 100}, .parent = main.window}, kRed);
    EXPECT_EQ(popup.seen.front().message, WM_CREATE);
    EXPECT_THAT(popup.Take(WM_PAINT), IsEmpty());

    UpdateWindow(popup.window);
    EXPECT_EQ(display.Pixel({60, 60}), kRed);

    EXPECT_EQ(CreateWindowEx({.className = u"unknown"}), nullptr);
    // This procedure answers -1 to everything, WM_CREATE included, which makes the creation fail.
    EXPECT_EQ(CreateWindowEx({.procedure = [](HWND, UINT, WPARAM, LPARAM) { return -1; }}), nullptr);
}

TEST_F(WindowTest, AnObjectThatDestroysItsOwnWindowOutlivesTheHandler)
{
    struct Suicidal : WindowObject {
        using WindowObject::WindowObject;
        LRESULT WndProc(UINT message, WPARAM, LPARAM) override
        {
            if (message == WM_USER) DestroyWindow(Handle());
            // By now the window is gone, yet the object has to stay alive until the handler
            // returns, because this reads memory that it owns.
            return *answer;
        }
        std::unique_ptr<int> answer = std::make_unique<int>(7);
    };
    RegisterClass<Suicidal>(u"suicidal");
    HWND window =
        CreateWindowEx({.className = u"suicidal", .style = WS_CHILD, .parent = main.window, .id = 5});
    // A weak reference observes the object without prolonging its life, so its expiry shows when
    // the window system let go of it.
    const std::weak_ptr<Suicidal> object = GetWindowObject<Suicidal>(GetDlgItem(main.window, 5));
    ASSERT_FALSE(object.expired());

    // The lambda captures own by reference because own receives its value only once SubclassWindow
    // returns. It must not be called before then, and own has to outlive the window.
    const WNDPROC own = SubclassWindow(window, [&own](HWND self, UINT message, WPARAM wParam, LPARAM lParam) {
        return own(self, message, wParam, lParam) + 1;
    });
    // The object answers 7 and the subclass adds 1, even though the window was destroyed on the
    // way.
    EXPECT_EQ(SendMessage(window, WM_USER), 8);
    EXPECT_TRUE(object.expired());
    // A handle whose window is gone stays harmless to use: messages give 0 and the rectangle is
    // empty.
    EXPECT_EQ(SendMessage(window, WM_USER), 0);
    EXPECT_EQ(GetWindowRect(window), RECT{});
}

TEST_F(WindowTest, PixelsAndThePenFollowOrderShapeAndParent)
{
    Probe top({.style = WS_VISIBLE | WS_EX_TOPMOST, .rect = {100, 100, 200, 200}}, kRed);
    Probe child({.style = WS_VISIBLE | WS_CHILD, .rect = {90, -20, 150, 150}, .parent = main.window}, kBlue);
    // The region is relative to the window, so only columns 100 to 119 of the screen still belong
    // to it. A tap at 110 meets this window, one at 130 falls through to the child.
    SetWindowRgn(top.window, RECT{0, 0, 20, 100});
    SHFullScreen(true);
    SetFocus(main.window);

    display.Tap({110, 110}).Tap({130, 110}).Run();
    EXPECT_EQ(display.Pixel({110, 110}), kRed);
    EXPECT_EQ(display.Pixel({130, 110}), kBlue);
    EXPECT_EQ(display.Pixel({130, 20}), kWhite) << "a child is cut off at its parent's edge";
    // The child's corner is at (90, -20 + 26) = (90, 6) on the screen, so a tap at (130, 110)
    // becomes (40, 104).
    EXPECT_EQ(PenPoint(child.seen.back().lParam), (POINT{40, 104}));
    EXPECT_EQ(top.Take(WM_LBUTTONDOWN).size(), 1u);

    SetCapture(top.window);
    display.Tap({10, 110}).Run();
    // With the pen captured, a tap outside the window still reaches it, relative to its corner at
    // (100, 100), and may therefore be negative.
    EXPECT_EQ(PenPoint(top.seen.back().lParam), (POINT{-90, 10}));

    DestroyWindow(top.window);
    // Disabling the parent shuts out the child as well, though the child itself is not disabled.
    // Both are still painted.
    EnableWindow(main.window, false);
    child.seen.clear();
    display.Tap({110, 110}).Key(VK_UP).Run();
    EXPECT_EQ(display.Pixel({110, 110}), kBlue);
    EXPECT_THAT(child.seen, IsEmpty());
    EXPECT_THAT(main.Take(WM_KEYDOWN, WM_LBUTTONUP), IsEmpty());
}

TEST_F(WindowTest, AnInvalidationDuringThePaintIsKept)
{
    int paints = 0;
    main.hook = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_PAINT && ++paints == 1) {
            InvalidateRect(main.window);
            // The window is already being painted, so this must not start a second paint inside
            // the first.
            UpdateWindow(main.window);
            EXPECT_EQ(paints, 1);
        }
        return 0;
    };
    InvalidateRect(main.window);
    display.Run();
    // The invalidation made during the first paint leads to exactly one more, so it is neither
    // lost nor repeated without end.
    EXPECT_EQ(paints, 2);
}

TEST_F(WindowTest, AWorkerDrawsAndInvalidates)
{
    Thread worker;
    worker.Start([&] { DrawText(WindowDC(main.window), u"来自线程", {0, 0, 200, 30}); });
    EXPECT_TRUE(display.WaitFor(u"来自线程").Run());

    // The new colour is set before the thread starts, so the thread's invalidation cannot lead to
    // a paint in the old one.
    main.color = kBlue;
    worker.Start([&] { InvalidateRect(main.window); });
    EXPECT_TRUE(display.RunUntil([&] { return display.Pixel({5, 30}) == kBlue; }));
    // The repaint covered the text, which therefore no longer counts as shown.
    EXPECT_FALSE(display.Shows(u"来自线程"));
}

// The cover hides the main window and its child, which lies at the main window's top.
TEST_F(WindowTest, AWindowAllBehindOthersIsPaintedWhenSomeOfItShows)
{
    // Relative to the cover, this leaves out its top 20 rows, which are rows 26 to 45 of the
    // screen. Moving the cover down by 20 uncovers the same strip.
    static constexpr RECT kAllButTheTop{0, 20, 240, 294};
    const std::pair<const char*, std::function<void(HWND)>> uncoverings[] = {
        {"destroyed", [](HWND cover) { DestroyWindow(cover); }},
        {"hidden", [](HWND cover) { ShowWindow(cover, SW_HIDE); }},
        {"moved", [](HWND cover) { MoveWindow(cover, kMainRect.Offset(0, 20)); }},
        {"cut", [](HWND cover) { SetWindowRgn(cover, kAllButTheTop); }},
    };
    Probe child({.style = WS_VISIBLE | WS_CHILD, .rect = {0, 0, 240, 10}, .parent = main.window});
    // This small window lies over the task bar and touches neither the main window nor the cover,
    // so updating it is unrelated to what gets uncovered.
    const Probe corner({.style = WS_VISIBLE | WS_EX_TOPMOST, .rect = {230, 0, 240, 10}});
    for (const auto& [name, uncover] : uncoverings) {
        SCOPED_TRACE(name);
        const Probe cover({.style = WS_VISIBLE | WS_EX_TOPMOST, .rect = kMainRect}, kRed);
        display.Run();
        main.seen.clear();
        child.seen.clear();
        // The colour alternates between rounds, so pixels left from the round before cannot pass
        // for a fresh paint.
        main.color = main.color == kBlue ? kGreen : kBlue;
        child.color = main.color;
        InvalidateRect(main.window);
        InvalidateRect(child.window);
        display.Run();
        // Both windows are marked for painting but nothing of them shows, so the paint is put off
        // and the mark must be kept.
        EXPECT_THAT(main.Take(WM_PAINT), IsEmpty());
        EXPECT_THAT(child.Take(WM_PAINT), IsEmpty());

        // A paint of any window takes in those that were left out and now show.
        uncover(cover.window);
        UpdateWindow(corner.window);
        EXPECT_EQ(main.Take(WM_PAINT).size(), 1u);
        EXPECT_EQ(child.Take(WM_PAINT).size(), 1u);
        // Row 30 belongs to the child, which covers rows 26 to 35, and row 40 to the main window
        // below it.
        EXPECT_EQ(display.Pixel({5, 30}), main.color);
        EXPECT_EQ(display.Pixel({5, 40}), main.color);
    }

    Probe glass({.style = WS_VISIBLE | WS_EX_TOPMOST, .rect = kMainRect});
    // A result other than 0 makes the Probe return before it fills itself, so this window never
    // draws a pixel.
    glass.hook = [](UINT message, WPARAM, LPARAM) { return message == WM_PAINT ? 1 : 0; };
    display.Run();
    InvalidateRect(main.window);
    display.Run();
    EXPECT_EQ(main.Take(WM_PAINT).size(), 1u) << "a window without pixels hides nothing";
}

TEST_F(WindowTest, OnlyAChangeThatShowsIsPresented)
{
    Probe child({.style = WS_VISIBLE | WS_CHILD, .rect = {0, 0, 100, 100}, .parent = main.window});
    const Probe cover({.style = WS_VISIBLE | WS_EX_TOPMOST, .rect = kMainRect}, kRed);
    display.Run();
    const int presents = display.GetPresentCount();

    Thread worker;
    worker.Start([&] { DrawText(WindowDC(main.window), u"背后", {0, 0, 200, 30}); });
    // Joining makes sure the drawing has taken place before the display runs, or the unchanged
    // count would prove nothing.
    worker.Join();
    MoveWindow(child.window, {10, 10, 110, 110});
    SetCaret(child.window, {5, 2, 6, 18});
    const Probe another({.style = WS_VISIBLE | WS_CHILD, .rect = {0, 120, 100, 200}, .parent = main.window});
    display.Run();
    // Drawing, moving, setting a caret and creating a child all happened behind the cover, so none
    // of them may cause a present.
    EXPECT_EQ(display.GetPresentCount(), presents);
    EXPECT_FALSE(display.Shows(u"背后"));

    // This uncovers rows 26 to 75 with the hidden text in them, and everything that changed
    // meanwhile appears in a single present.
    MoveWindow(cover.window, kMainRect.Offset(0, 50));
    display.Run();
    EXPECT_EQ(display.GetPresentCount(), presents + 1);
    EXPECT_TRUE(display.Shows(u"背后"));
}

TEST_F(WindowTest, ATapElsewhereDeactivatesAPopupAndTheFocusComesBack)
{
    Probe popup({.style = WS_VISIBLE, .rect = {50, 50, 100, 100}, .parent = main.window}, kRed);
    EXPECT_EQ(GetFocus(), popup.window);

    // The point is in the main window and outside the popup, so the tap activates the main window.
    display.Tap({200, 200}).Run();
    EXPECT_THAT(popup.Take(WM_ACTIVATE),
                ElementsAre(Pair(WM_ACTIVATE, WA_ACTIVE), Pair(WM_ACTIVATE, WA_INACTIVE)));
    EXPECT_EQ(GetFocus(), main.window);
    EXPECT_EQ(display.Pixel({60, 60}), kRed) << "it stays in front of its owner";

    // This window can hold the focus without becoming the foreground window, as an open menu does.
    const Probe menu({.style = WS_VISIBLE | WS_EX_NOACTIVATE, .parent = main.window});
    SetFocus(popup.window);
    SetFocus(menu.window);
    // The popup is the foreground window but does not have the focus, so the foreground passes to
    // its owner while the focus stays where it is.
    DestroyWindow(popup.window);
    EXPECT_EQ(GetForegroundWindow(), main.window);
    EXPECT_EQ(GetFocus(), menu.window) << "a window that goes in the background leaves an open menu alone";

    DestroyWindow(menu.window);
    EXPECT_EQ(GetFocus(), main.window);
}

TEST_F(WindowTest, TheCaretShowsAndTurnsShortcutKeysIntoText)
{
    // No caret is set yet, so the key arrives as plain key messages, repeats included.
    display.KeyDown(VK_F9).Key(VK_F9).Run();
    EXPECT_THAT(main.Take(WM_KEYDOWN, WM_KEYUP),
                ElementsAre(Pair(WM_KEYDOWN, VK_F9), Pair(WM_KEYDOWN, VK_F9), Pair(WM_KEYUP, VK_F9)));

    Probe field({.style = WS_VISIBLE | WS_CHILD, .rect = {10, 10, 100, 30}, .parent = main.window});
    SetFocus(field.window);
    SetCaret(field.window, {5, 2, 6, 18});
    display.Key(VK_F9).Type(u"塔").Key(VK_TBACK).Run();
    // The range also takes in WM_KEYUP, so with a caret neither the press nor the release of these
    // keys arrives as a key message.
    EXPECT_THAT(field.Take(WM_KEYDOWN, WM_CHAR),
                ElementsAre(Pair(WM_CHAR, '#'), Pair(WM_CHAR, u'塔'), Pair(WM_CHAR, VK_BACK)));
    // The caret is at x = 0 + 10 + 5 = 15 and covers rows 26 + 10 + 2 = 38 to 53, one pixel wide.
    EXPECT_EQ(display.Pixel({15, 40}), kBlack);

    DestroyWindow(field.window);
    // The caret belongs to its window and goes away with it.
    EXPECT_FALSE(GetCaretPos());
}

TEST_F(WindowTest, OnlyAPenThatRestsMakesTheGesture)
{
    std::vector<bool> holds;
    main.hook = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_LBUTTONDOWN) holds.push_back(SHRecognizeGesture());
        return 0;
    };
    // A message sent by hand comes without a pen on the screen, so the call must answer false
    // instead of waiting.
    SendMessage(main.window, WM_LBUTTONDOWN);
    display.Tap({50, 50}).PenDown({50, 50}).PenMove({50, 90}).PenUp({50, 90}).Hold({50, 50}).Run();

    // In order: the message without a pen, a short tap, a drag of 40 pixels and a pen that rests.
    EXPECT_THAT(holds, ElementsAre(false, false, false, true));
    // Recognising a gesture does not swallow the input that ended it: all three lifts and the one
    // move still arrive as messages.
    EXPECT_EQ(std::ranges::count(main.seen, WM_LBUTTONUP, &MSG::message), 3);
    EXPECT_EQ(std::ranges::count(main.seen, WM_MOUSEMOVE, &MSG::message), 1);
}

TEST_F(WindowTest, WhileThePenRestsTheLoopGoesOnAndTheInputWaits)
{
    std::vector<UINT> whileHeld;
    bool isHolding = false;
    main.hook = [&](UINT message, WPARAM, LPARAM) {
        // The hook is entered again from inside SHRecognizeGesture, and the flag tells these
        // nested messages from the others.
        if (isHolding) whileHeld.push_back(message);
        if (message != WM_LBUTTONDOWN) return 0;

        PostMessage(main.window, WM_USER);
        SetTimer(main.window, 1, Milliseconds(10));
        isHolding = true;
        EXPECT_TRUE(SHRecognizeGesture());
        isHolding = false;
        KillTimer(main.window, 1);
        return 0;
    };
    display.Hold({50, 50}).Run();

    EXPECT_THAT(whileHeld, testing::Contains(WM_USER));
    EXPECT_THAT(whileHeld, testing::Contains(WM_TIMER));
    // The lift has to wait until the handler of the press has returned, or a window would see the
    // release in the middle of its press.
    EXPECT_THAT(whileHeld, testing::Not(testing::Contains(WM_LBUTTONUP)));
    EXPECT_EQ(std::ranges::count(main.seen, WM_LBUTTONUP, &MSG::message), 1);
}

TEST_F(WindowTest, ALiftAndAPressThatComeTogetherWhileTheLoopIsBusyEndTheGesture)
{
    constexpr POINT kPoint{50, 50};
    std::vector<bool> holds;
    bool isHolding = false;
    main.hook = [&](UINT message, WPARAM, LPARAM) {
        if (message != WM_LBUTTONDOWN) return 0;
        isHolding = true;
        holds.push_back(SHRecognizeGesture());
        isHolding = false;
        return 0;
    };
    // A quick second tap on the same spot, both of whose edges the same poll finds.
    display.PenDown(kPoint)
        .ThenWhileBusy([&] { return isHolding; },
                       [=] {
                           QueuePenUp(kPoint);
                           QueuePenDown(kPoint);
                       })
        .WaitUntil([&] { return !holds.empty(); })
        .PenUp(kPoint)
        .Run();

    // The pen is down again on the same spot when the loop looks, yet the lift in between ends the
    // first gesture. The second press asks anew and is ended by the last lift.
    EXPECT_THAT(holds, ElementsAre(false, false));
    EXPECT_EQ(std::ranges::count(main.seen, WM_LBUTTONUP, &MSG::message), 2);
}

} // namespace
