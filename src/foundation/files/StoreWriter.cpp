/*
 * Callers queue jobs under the mutex, and one thread, started by the first job, replaces the files
 * outside it. A job leaves the queue only after its file was tried and its callback has returned,
 * and each change wakes those who wait.
 */
#include "foundation/files/StoreWriter.h"

#include "platform/kernel/FileSystem.h"

#include <algorithm>
#include <utility>

StoreWriter& StoreWriter::Get()
{
    static StoreWriter writer;
    return writer;
}

StoreWriter::~StoreWriter()
{
    Finish();
    m_thread.Stop();
}

void StoreWriter::Write(std::u16string path, Bytes content, Done done)
{
    const std::scoped_lock lock(m_mutex);
    m_jobs.push_back({std::move(path), std::move(content), std::move(done)});
    if (!std::exchange(m_isStarted, true)) m_thread.Start([this] { Run(); });
    m_changed.notify_all();
}

void StoreWriter::Run()
{
    std::unique_lock lock(m_mutex);
    while (m_changed.wait(lock, CurrentStopToken(), [this] { return !m_jobs.empty(); })) {
        // The reference outlives the unlock: appending to a deque moves no element, and only this
        // thread removes any.
        const Job& job = m_jobs.front();
        lock.unlock();
        const bool written = ReplaceFile(job.path, job.content);
        // The job is still queued here, so a callback that waits in Settle for this path, or in
        // Finish, would wait forever.
        if (job.done) job.done(written);
        lock.lock();
        m_jobs.pop_front();
        m_changed.notify_all();
    }
}

bool StoreWriter::IsWaiting(std::u16string_view path) const
{
    // The caller holds m_mutex.
    return std::ranges::find(m_jobs, path, &Job::path) != m_jobs.end();
}

std::optional<Bytes> StoreWriter::GetWaiting(std::u16string_view path) const
{
    const std::scoped_lock lock(m_mutex);
    // Searched from the back, since one path can be queued several times.
    const auto newest = std::ranges::find(m_jobs.rbegin(), m_jobs.rend(), path, &Job::path);
    if (newest == m_jobs.rend()) return std::nullopt;
    return newest->content;
}

void StoreWriter::Settle(std::u16string_view path)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !IsWaiting(path); });
}

void StoreWriter::Finish()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_jobs.empty(); });
}
