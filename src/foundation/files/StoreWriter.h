#pragma once

#include "platform/Types.h"
#include "platform/kernel/Thread.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

/// Replaces store files on a thread of its own, one after another in the order in which they were asked
/// for. Making a file sure on the disk may take the disk's own time, far longer than a turn of the UI
/// thread when other files are being written, so a store that is saved in passing is saved here: a typed
/// address and, once its page arrives, its title, and the select mode and the skin. Until a file is replaced,
/// what waits for it is what `ZQCStoreFile` reads of it, and a write or a deletion of the same file in the
/// calling thread waits for it first, so that nothing older ever lands on top.
class StoreWriter {
public:
    /// Runs on the writer's thread with whether the file was replaced.
    using Done = std::function<void(bool)>;

    static StoreWriter& Get();

    StoreWriter() = default;
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void Write(std::u16string path, Bytes content, Done done = {});

    /// The newest content that waits for the file or is being written to it.
    std::optional<Bytes> GetWaiting(std::u16string_view path) const;

    /// Returns once nothing waits for the file.
    void Settle(std::u16string_view path);
    /// Returns once nothing waits for any file: before the program ends, and before a test's files go.
    void Finish();

private:
    struct Job {
        std::u16string path;
        Bytes content;
        Done done;
    };

    void Run();
    bool IsWaiting(std::u16string_view path) const;

    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    /// The front is being written while the writer works.
    std::deque<Job> m_jobs;
    bool m_isStarted = false;
    Thread m_thread;
};
