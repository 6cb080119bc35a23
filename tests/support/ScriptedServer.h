#pragma once

#include "platform/kernel/Thread.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

/// A port of the loopback address that is taken for as long as this lives. It refuses connections until it is
/// told to listen.
class LoopbackPort {
public:
    LoopbackPort();
    ~LoopbackPort();
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    uint16_t Port() const { return m_port; }
    /// "127.0.0.1:port".
    std::string Address() const;
    std::u16string Url(std::string_view path = "/") const;

    /// Connections beyond the backlog hang until they are accepted.
    void Listen(int backlog);

protected:
    int m_socket;

private:
    uint16_t m_port = 0;
};

/// A server on loopback that says exactly what a test tells it to. Every connection has a thread, which reads
/// one request, runs the script and closes the connection.
class ScriptedServer : public LoopbackPort {
public:
    class Peer {
    public:
        Peer(int socket, std::string text, size_t number)
            : request(std::move(text)), index(number), m_socket(socket)
        {
        }

        /// False once the client has gone.
        bool Send(std::string_view bytes) const;
        /// Stays silent until the client goes.
        void Hang() const;

        /// The header and the body.
        const std::string request;
        /// How many requests came before this one.
        const size_t index;

    private:
        int m_socket;
    };

    using Script = std::function<void(const Peer&)>;

    explicit ScriptedServer(Script script);
    /// Gives the answers in turn, and the last one from then on.
    explicit ScriptedServer(std::vector<std::string> answers);

    std::vector<std::string> Requests() const;
    void WaitForRequests(size_t count) const;

private:
    void Accept();
    void Serve(int socket);

    const Script m_script;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_requestCame;
    std::vector<std::string> m_requests;
    Thread m_acceptor;
};

/// A whole response with its Content-Length. Each of the `headers` ends with CR LF.
std::string HttpAnswer(std::string_view body, std::string_view headers = {},
                       std::string_view status = "200 OK");
