/*
 * Brings messages from any thread to the window procedures, which run on the UI thread. A send
 * made there calls the procedure directly; one from another thread is queued with a reply object
 * on which the sender waits. The loops take messages through TakeMessage and hand them to
 * DispatchMessage, which looks the window up anew by its handle. The queue, timers and windows are
 * shared through the one Desktop.
 */
#include "platform/window/Message.h"

#include "platform/display/Display.h"
#include "platform/window/core/Desktop.h"
#include "platform/window/core/TurnLog.h"

namespace {

LRESULT SendFromWorker(MSG message)
{
    if (!message.hwnd || StopRequested()) return 0;

    Desktop& desktop = Desktop::Get();
    // Shared with the queue entry, because the handler may still be running when this thread stops
    // waiting.
    const auto reply = std::make_shared<SendReply>();
    if (!desktop.Post({std::move(message), reply})) return 0;
    if (reply->done.Wait() == WaitResult::Signalled) return reply->result;

    // The wait ended without an answer. An entry that has already left the queue is not found
    // here, and its handler runs on.
    desktop.queue.DropIf([&reply](const QueuedMessage& entry) { return entry.reply == reply; });
    return 0;
}

// The whole ranges of key and of pen messages, also those this device never makes.
constexpr UINT kLastKeyMessage = 0x0108;
constexpr UINT kLastPenMessage = 0x020A;

bool IsKey(const QueuedMessage& entry)
{
    const UINT message = entry.message.message;
    return !entry.reply && message >= WM_KEYDOWN && message <= kLastKeyMessage;
}

// The range ends before WM_CAPTURECHANGED (0x0215), so that one is not discarded as input. Nor is
// an entry with a reply, which is another thread's send.
bool IsPen(const QueuedMessage& entry)
{
    const UINT message = entry.message.message;
    return !entry.reply && message >= WM_MOUSEMOVE && message <= kLastPenMessage;
}

} // namespace

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Payload payload)
{
    MSG sent{window, message, wParam, lParam, std::move(payload)};
    return IsUiThread() ? DispatchMessage(sent) : SendFromWorker(std::move(sent));
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Payload payload)
{
    return window && Desktop::Get().Post({{window, message, wParam, lParam, std::move(payload)}});
}

bool PostBackgroundMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Payload payload)
{
    return window && Desktop::Get().Post({.message{window, message, wParam, lParam, std::move(payload)},
                                          .isBackground = true});
}

void BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const WindowPtr& window : Desktop::Get().windows.All()) {
        if (!window->IsChild()) PostMessage(window->handle, message, wParam, lParam);
    }
}

bool SetTimer(HWND window, uintptr_t id, Milliseconds period)
{
    Desktop& desktop = Desktop::Get();

    // The window is checked afterwards, or one destroyed in between would leave its timer behind.
    desktop.timers.Set(window, id, period);
    if (!IsWindow(window)) {
        desktop.timers.Kill(window, id);
        return false;
    }
    // The UI thread may be asleep and has to take the new timer into account.
    desktop.Wake();
    return true;
}

void KillTimer(HWND window, uintptr_t id)
{
    Desktop::Get().timers.Kill(window, id);
}

bool IsUiThread()
{
    return Desktop::Get().IsUiThread();
}

namespace {

bool TakeMessage(MSG& message, MessageTurn turn)
{
    TurnLog::Get().OnAsked();
    // The last message's payload must not outlast the wait for the next.
    message = {};

    Desktop& desktop = Desktop::Get();
    if (!desktop.IsQuitting()) message = desktop.NextMessage(turn);
    TurnLog::Get().OnTaken(message.message, message.wParam);
    // Asked again, because quitting may begin during the wait. The loop then ends without handling
    // the message just taken.
    return !desktop.IsQuitting();
}

} // namespace

bool GetMessage(MSG& message)
{
    return TakeMessage(message, {});
}

bool GetMessageLeavingInput(MSG& message, Milliseconds timeout)
{
    return TakeMessage(message, {.takesInput = false, .waitsAtMost = timeout});
}

LRESULT DispatchMessage(const MSG& message)
{
    // Holding the record keeps it and its object alive until the procedure returns, even if that
    // destroys the window.
    const WindowPtr window = Desktop::Get().windows.Find(message.hwnd);
    if (!window) return 0;

    // The procedure may replace itself.
    const std::shared_ptr<const WNDPROC> procedure = window->procedure;
    return procedure ? (*procedure)(message.hwnd, message.message, message.wParam, message.lParam) : 0;
}

bool RunModalLoop(const std::function<bool()>& isOver)
{
    while (!isOver()) {
        MSG message;
        if (!GetMessage(message)) return false;
        DispatchMessage(message);
    }
    return true;
}

void PostQuitMessage()
{
    Desktop::Get().Quit();
}

void DiscardInputMessages(size_t limit)
{
    Desktop& desktop = Desktop::Get();
    if (Display* display = desktop.GetDisplay()) display->PollInput();
    size_t keys = 0;
    size_t pens = 0;
    desktop.queue.DropIf([&](const QueuedMessage& entry) {
        // Each kind has its own count. With a limit of 1 and key, pen, key waiting, the first key
        // and the pen go; at the second key the count is already 1, so it stays.
        if (IsKey(entry)) return keys++ < limit;
        if (IsPen(entry)) return pens++ < limit;
        return false;
    });
}

uint32_t GetMessageTime()
{
    return Desktop::Get().MessageTime();
}
