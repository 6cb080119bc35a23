#pragma once

#include "platform/kernel/Event.h"
#include "platform/window/Message.h"

#include <deque>

class WindowTree;

/// Where a sender on another thread waits for its answer.
struct SendReply {
    std::atomic<LRESULT> result = 0;
    Event done;
};

struct QueuedMessage {
    MSG message; ///< Without a window it is the user's input, whose window is found when its turn comes.
    std::shared_ptr<SendReply> reply;
    bool shift = false;
    uint32_t time = GetTickCount();
    bool isBackground = false; ///< Waits in a line of its own, which is served last.
};

/// Posts, other threads' sends and the user's input, in the order of their arrival, and beside them the
/// background posts in theirs. For any thread. A payload is never freed under the queue's lock, for that
/// may run any code.
class MessageQueue {
public:
    explicit MessageQueue(const WindowTree& windows) : m_windows(windows) {}

    /// False when its window is gone. A move of the pen replaces one that is last in the queue.
    bool Push(QueuedMessage entry);
    void PushFront(QueuedMessage entry);
    /// Never a background post.
    std::optional<QueuedMessage> Pop();
    /// The first that is not the user's input, which keeps its place.
    std::optional<QueuedMessage> PopPosted();
    std::optional<QueuedMessage> PopBackground();

    /// Those who wait for a dropped message are answered with 0.
    void DropIf(const std::function<bool(const QueuedMessage&)>& isUnwanted);

private:
    std::optional<QueuedMessage> PopFrom(std::deque<QueuedMessage>& entries);

    const WindowTree& m_windows;
    std::mutex m_mutex;
    std::deque<QueuedMessage> m_entries;
    std::deque<QueuedMessage> m_background;
};
