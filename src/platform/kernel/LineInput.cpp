#include "platform/kernel/LineInput.h"

#include "platform/kernel/Descriptor.h"

#include <array>
#include <cerrno>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

LineInput::LineInput(std::function<void()> onChange)
{
    m_reader.Start([this, notify = std::move(onChange)] { Read(notify); });
}

void LineInput::Read(const std::function<void()>& onChange)
{
    const Descriptor stop(eventfd(0, EFD_CLOEXEC));
    const std::stop_callback wake(CurrentStopToken(), [&stop] { eventfd_write(stop.Get(), 1); });

    for (bool hasEnded = false; !hasEnded; onChange()) {
        std::array waits{pollfd{STDIN_FILENO, POLLIN}, pollfd{stop.Get(), POLLIN}};
        while (poll(waits.data(), waits.size(), -1) < 0 && errno == EINTR) {
        }
        if (StopRequested()) return;

        std::array<char, 4096> chunk;
        const ssize_t count = read(STDIN_FILENO, chunk.data(), chunk.size());
        hasEnded = count <= 0;

        const std::lock_guard lock(m_mutex);
        if (!hasEnded) m_text.append(chunk.data(), count);
        m_hasEnded = hasEnded;
    }
}

bool LineInput::IsReady() const
{
    const std::lock_guard lock(m_mutex);
    return m_hasEnded || m_text.find('\n') != std::string::npos;
}

std::optional<std::string> LineInput::TakeLine()
{
    const std::lock_guard lock(m_mutex);
    const size_t end = m_text.find('\n');
    if (m_text.empty() || (end == std::string::npos && !m_hasEnded)) return std::nullopt;

    std::string line = m_text.substr(0, end);
    m_text.erase(0, line.size() + 1);
    if (line.ends_with('\r')) line.pop_back();
    return line;
}
