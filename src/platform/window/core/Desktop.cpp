#include "platform/window/core/Desktop.h"

#include "platform/display/Display.h"
#include "platform/window/core/TurnLog.h"

#include <utility>

Desktop& Desktop::Get()
{
    static Desktop& desktop = *std::make_unique<Desktop>().release();
    return desktop;
}

void Desktop::Attach(Display& display)
{
    const std::lock_guard lock(m_displayMutex);
    m_display = &display;
    m_uiThread = std::this_thread::get_id();
    m_isQuitting = false;
    hands = {};
}

void Desktop::Detach()
{
    for (const WindowPtr& window : windows.Dependants(nullptr))
        DestroyWindow(window->handle);
    queue.DropIf([](const QueuedMessage&) { return true; });

    const std::lock_guard lock(m_displayMutex);
    m_display = nullptr;
}

void Desktop::Wake()
{
    if (IsUiThread()) return;

    const std::lock_guard lock(m_displayMutex);
    if (m_display) m_display->Wake();
}

bool Desktop::Post(QueuedMessage entry)
{
    if (!queue.Push(std::move(entry))) return false;
    Wake();
    return true;
}

MSG Desktop::NextMessage(MessageTurn turn)
{
    // Often enough for input to get its place in a busy queue, but not for each message of a burst.
    if (const uint32_t now = GetTickCount(); std::exchange(m_lastPoll, now) != now) m_display->PollInput();

    if (std::optional<QueuedMessage> entry = turn.takesInput ? queue.Pop() : queue.PopPosted())
        return Accept(std::move(*entry));

    // Paints and ticks take turns, so that neither can starve the other. Background work comes after both.
    // Between two of its turns only input or a tick has the windows painted, for what the work changes
    // itself would otherwise be painted once a turn; it waits for the work to end or to paint at once.
    const bool painted = !m_isPaintHeld && compositor.Paint();
    Present();
    if (std::optional<MSG> tick = timers.TakeTick()) {
        m_isPaintHeld = false;
        return Accept({std::move(*tick)});
    }
    if (std::optional<QueuedMessage> entry = queue.PopBackground()) {
        m_isPaintHeld = true;
        return Accept(std::move(*entry));
    }
    if (std::exchange(m_isPaintHeld, false)) return {};

    std::optional<Milliseconds> timeout = timers.TimeToNextTick();
    if (turn.waitsAtMost) timeout = std::min(timeout.value_or(*turn.waitsAtMost), *turn.waitsAtMost);
    if (!painted) m_display->Wait(timeout);
    return {};
}

MSG Desktop::Accept(QueuedMessage entry)
{
    m_messageTime = entry.time;
    if (entry.reply) {
        entry.reply->result = DispatchMessage(entry.message);
        entry.reply->done.Set();
        return {};
    }
    if (entry.message.hwnd) return std::move(entry.message);

    m_isShiftDown = entry.shift;
    m_isPaintHeld = false;
    TurnLog::Get().OnInput(entry.time);
    return AcceptInput(entry.message);
}

MSG Desktop::AcceptInput(const MSG& input)
{
    switch (input.message) {
    case WM_CLOSE: return {windows.MainWindow(), WM_CLOSE, input.wParam};
    case WM_ACTIVATE: m_display->Raise(); return {};
    default: return m_router.Route(input);
    }
}

void Desktop::Present()
{
    if (m_display) compositor.Present(*m_display);
}
