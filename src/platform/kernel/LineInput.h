#pragma once

#include "platform/kernel/Thread.h"

#include <mutex>
#include <optional>
#include <string>

/// Reads the lines of the standard input on a thread of its own, which can be stopped while it waits.
class LineInput {
public:
    /// `onChange` runs on that thread when a line, or the end, has arrived.
    explicit LineInput(std::function<void()> onChange);

    /// Whether there is a line to take, or the input has ended.
    bool IsReady() const;

    /// Without its line end. None when no line is waiting.
    std::optional<std::string> TakeLine();

private:
    void Read(const std::function<void()>& onChange);

    mutable std::mutex m_mutex;
    std::string m_text;
    bool m_hasEnded = false;
    Thread m_reader;
};
