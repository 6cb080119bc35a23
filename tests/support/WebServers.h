#pragma once

#include "support/Folders.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

/// A server program, on a free loopback port and in a folder of its own. It accepts connections once
/// the constructor returns, and ends with the object.
class ServerProgram {
public:
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    /// "127.0.0.1:port".
    std::string Address() const;

    std::string ReadLog() const;

    /// Meanwhile connections are accepted, and their requests wait.
    void Pause() const;
    void Resume() const;
    /// From now on connections are refused.
    void Stop();

protected:
    ServerProgram() = default;
    ~ServerProgram() { Stop(); }

    /// `configure` gives the text of "server.conf" for a port. The command runs in the folder. Throws when
    /// the server does not come up.
    void Start(std::vector<std::string> command, const std::function<std::string(uint16_t)>& configure);
    /// For a server that picks its port and begins its output with an address that ends in ":port/". That
    /// output is its log.
    void StartAnnouncing(std::vector<std::string> command);
    const std::filesystem::path& Folder() const { return m_folder.Path(); }
    /// 0 before the first start.
    uint16_t Port() const { return m_port; }

private:
    bool WaitUntilListening();

    TemporaryFolder m_folder;
    uint16_t m_port = 0;
    pid_t m_process = 0;
};

/// Serves files. Its log has the request line, the Range and the status of each request, at the latest when
/// the next one is answered.
class Nginx : public ServerProgram {
public:
    /// `directives` go into the server block.
    explicit Nginx(std::string_view directives = {});

    /// Makes "dir/index.html" available as "/dir/index.html", and returns where it lies.
    std::filesystem::path Publish(std::string_view name, std::string_view content) const;
    std::u16string Url(std::string_view path) const;
};

/// An HTTP proxy. Its log has the request lines as it got them.
class TinyProxy : public ServerProgram {
public:
    TinyProxy();
};
