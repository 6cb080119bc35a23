/*
 * Keeps two lines behind one mutex: m_entries for posts, sends and input, and m_background for
 * work that can wait. Taking from a line never blocks until something arrives, but gives nothing
 * when no entry fits. DropIf filters both lines and releases the senders whose messages it
 * removes.
 */
#include "platform/window/core/MessageQueue.h"

#include "platform/window/core/WindowTree.h"

#include <algorithm>

namespace {

bool IsPenMove(const QueuedMessage& entry)
{
    return !entry.message.hwnd && entry.message.message == WM_MOUSEMOVE;
}

} // namespace

bool MessageQueue::Push(QueuedMessage entry)
{
    const std::lock_guard lock(m_mutex);

    // A window leaves the tree before its messages are dropped, so under the lock none slips in after that.
    if (entry.message.hwnd && !m_windows.Find(entry.message.hwnd)) return false;

    if (entry.isBackground) {
        m_background.push_back(std::move(entry));
        return true;
    }
    // Only a move that is directly last gives way: down, move, move becomes down and the newer
    // move, while move, up, move stays three entries, so no press or release changes its place
    // among the moves.
    if (IsPenMove(entry) && !m_entries.empty() && IsPenMove(m_entries.back())) m_entries.pop_back();
    m_entries.push_back(std::move(entry));
    return true;
}

void MessageQueue::PushFront(QueuedMessage entry)
{
    const std::lock_guard lock(m_mutex);
    m_entries.push_front(std::move(entry));
}

std::optional<QueuedMessage> MessageQueue::Pop()
{
    return PopFrom(m_entries);
}

std::optional<QueuedMessage> MessageQueue::PopPosted()
{
    const std::lock_guard lock(m_mutex);
    const auto posted =
        std::ranges::find_if(m_entries, [](const QueuedMessage& entry) { return entry.message.hwnd; });
    if (posted == m_entries.end()) return std::nullopt;

    QueuedMessage entry = std::move(*posted);
    m_entries.erase(posted);
    return entry;
}

std::optional<QueuedMessage> MessageQueue::PopBackground()
{
    return PopFrom(m_background);
}

std::optional<QueuedMessage> MessageQueue::PopFrom(std::deque<QueuedMessage>& entries)
{
    const std::lock_guard lock(m_mutex);
    if (entries.empty()) return std::nullopt;

    QueuedMessage entry = std::move(entries.front());
    entries.pop_front();
    return entry;
}

void MessageQueue::DropIf(const std::function<bool(const QueuedMessage&)>& isUnwanted)
{
    // Declared outside the locked block, so that the dropped entries are freed after the lock is
    // released. The predicate does run under the lock and must not call the queue.
    std::deque<QueuedMessage> dropped;
    {
        const std::lock_guard lock(m_mutex);
        for (std::deque<QueuedMessage>* entries : {&m_entries, &m_background}) {
            std::deque<QueuedMessage> kept;
            for (QueuedMessage& entry : *entries)
                (isUnwanted(entry) ? dropped : kept).push_back(std::move(entry));
            *entries = std::move(kept);
        }
    }
    for (const QueuedMessage& entry : dropped) {
        // Without this the sender would go on waiting for a message that nobody will handle.
        if (entry.reply) entry.reply->done.Set();
    }
}
