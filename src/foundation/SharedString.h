#pragma once

#include <mutex>
#include <string>

/// A text that one thread may replace while others read it.
class SharedString {
public:
    std::u16string Get() const
    {
        const std::scoped_lock lock(m_mutex);
        return m_text;
    }

    void Set(std::u16string text)
    {
        const std::scoped_lock lock(m_mutex);
        m_text = std::move(text);
    }

private:
    mutable std::mutex m_mutex;
    std::u16string m_text;
};
