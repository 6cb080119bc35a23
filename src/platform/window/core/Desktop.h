#pragma once

#include "platform/window/core/Compositor.h"
#include "platform/window/core/InputRouter.h"
#include "platform/window/core/WindowTimers.h"

#include <map>

/// What a turn of a message loop may take, and how long it may wait.
struct MessageTurn {
    bool takesInput = true;                  ///< Otherwise the user's input stays queued.
    std::optional<Milliseconds> waitsAtMost; ///< When that comes before the next tick.
};

/// The state of the window system, which the calls of platform/window work on.
class Desktop {
public:
    /// What the user's hands are doing now, which may be ahead of the input being handled.
    struct Hands {
        std::set<int> keysDown;
        bool isPenDown = false;
        std::optional<POINT> penRestsAt; ///< From going down until the pen strays or lifts.
        uint32_t presses = 0; ///< Of the pen, so far: a lift and the next press may come in one poll.
    };

    /// Never destroyed, so that a late call finds no window and not a dead object.
    static Desktop& Get();

    /// Makes the calling thread the UI thread.
    void Attach(Display& display);

    /// Destroys every window.
    void Detach();

    /// Null unless attached. For the UI thread.
    Display* GetDisplay() const { return m_display; }

    bool IsUiThread() const { return m_uiThread == std::this_thread::get_id(); }

    /// Has the UI thread look for work again. Any thread.
    void Wake();

    /// Queues a message and wakes the UI thread. False when its window is gone. Any thread.
    bool Post(QueuedMessage entry);

    /// One turn of a message loop: gives the next message, or does other work, or waits, and gives WM_NULL.
    MSG NextMessage(MessageTurn turn = {});

    void Present();

    void Quit() { m_isQuitting = true; }
    bool IsQuitting() const { return m_isQuitting || !m_display; }

    uint32_t MessageTime() const { return m_messageTime; }
    bool IsShiftDown() const { return m_isShiftDown; }

    WindowTree windows;
    MessageQueue queue{windows};
    WindowTimers timers;
    FocusTracker focus{windows};
    Compositor compositor{windows};
    Hands hands;
    std::map<std::u16string, WindowFactory, std::less<>> classes;

private:
    MSG Accept(QueuedMessage entry);
    MSG AcceptInput(const MSG& input);

    InputRouter m_router{windows, focus, queue};
    std::mutex m_displayMutex; ///< Keeps the display from leaving while another thread wakes it.
    Display* m_display = nullptr;
    std::atomic<std::thread::id> m_uiThread;
    uint32_t m_lastPoll = 0;
    uint32_t m_messageTime = 0;
    bool m_isShiftDown = false;
    bool m_isPaintHeld = false; ///< Background work has had the last turn, and no input or tick since.
    bool m_isQuitting = false;
};
