/*
 * Answers loopback connections from a script: an acceptor thread gives each connection a thread,
 * which reads a request, records it under the mutex and then calls the script. The base class
 * binds the socket first, and listening begins before the acceptor runs. A thread that blocks in
 * accept or recv cannot see a stop request, so a stop callback shuts its socket down to wake it.
 */
#include "support/ScriptedServer.h"

#include "foundation/Format.h"
#include "foundation/Text.h"

#include <array>
#include <list>
#include <system_error>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// Makes the calling thread's waits on a socket end when the thread is asked to stop.
auto ShutDownOnStop(int socket)
{
    // The caller keeps the result in a local variable: destroying it deregisters the callback, and
    // a later stop would no longer end the wait.
    return std::stop_callback(CurrentStopToken(), [socket] { shutdown(socket, SHUT_RDWR); });
}

bool ReceiveMore(int socket, std::string& text)
{
    std::array<char, 16384> buffer{};
    const ssize_t count = recv(socket, buffer.data(), buffer.size(), 0);
    if (count > 0) text.append(buffer.data(), count);
    // Zero means that the other side has closed, a negative count that the call failed. Both end
    // the reading.
    return count > 0;
}

std::optional<std::string> ReceiveRequest(int socket)
{
    constexpr std::string_view kEnd = "\r\n\r\n";
    constexpr std::string_view kLength = "\r\nContent-Length:";

    std::string request;
    // A request can arrive in pieces. The whole text is searched each time, so an end mark split
    // between two pieces is found.
    while (request.find(kEnd) == request.npos)
        if (!ReceiveMore(socket, request)) return std::nullopt;

    const std::string header = request.substr(0, request.find(kEnd) + kEnd.size());
    const size_t line = header.find(kLength);
    // Without a length line the body counts as empty. With a header of 60 bytes and a length of 5,
    // the request is complete at 65 bytes.
    const size_t bodySize = line == header.npos ? 0 : ParseInt(header.substr(line + kLength.size()));
    while (request.size() < header.size() + bodySize)
        if (!ReceiveMore(socket, request)) return std::nullopt;
    return request;
}

} // namespace

LoopbackPort::LoopbackPort() : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The address has port 0, so bind lets the system pick a free one, and getsockname writes the
    // choice back into the same structure.
    if (bind(m_socket, generic, size) != 0 || getsockname(m_socket, generic, &size) != 0)
        throw std::system_error(errno, std::generic_category(), "no loopback port");
    m_port = ntohs(address.sin_port);
}

LoopbackPort::~LoopbackPort()
{
    close(m_socket);
}

std::string LoopbackPort::Address() const
{
    return Format("127.0.0.1:%d", m_port);
}

std::u16string LoopbackPort::Url(std::string_view path) const
{
    return Format(u"http://%s%s", Address(), path);
}

void LoopbackPort::Listen(int backlog)
{
    if (listen(m_socket, backlog) != 0) throw std::system_error(errno, std::generic_category(), "listen");
}

bool ScriptedServer::Peer::Send(std::string_view bytes) const
{
    // Without MSG_NOSIGNAL, sending to a client that has gone would raise SIGPIPE and could end
    // the whole test process.
    return send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

void ScriptedServer::Peer::Hang() const
{
    for (std::string ignored; ReceiveMore(m_socket, ignored);)
        ignored.clear();
}

ScriptedServer::ScriptedServer(Script script) : m_script(std::move(script))
{
    Listen(SOMAXCONN);
    m_acceptor.Start([this] { Accept(); });
}

ScriptedServer::ScriptedServer(std::vector<std::string> answers)
    : ScriptedServer([all = std::move(answers)](const Peer& peer) {
          // With two answers, the requests 0, 1 and 2 get the answers 0, 1 and 1.
          peer.Send(all[std::min(peer.index, all.size() - 1)]);
      })
{
}

std::vector<std::string> ScriptedServer::Requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void ScriptedServer::WaitForRequests(size_t count) const
{
    std::unique_lock lock(m_mutex);
    m_requestCame.wait(lock, [&] { return m_requests.size() >= count; });
}

void ScriptedServer::Accept()
{
    const auto stoppable = ShutDownOnStop(m_socket);
    std::list<Thread> connections;
    while (!StopRequested()) {
        const int socket = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        // After the shutdown accept4 fails too, and the loop condition then ends the thread.
        if (socket < 0) continue;
        connections.remove_if([](const Thread& thread) { return !thread.IsRunning(); });
        connections.emplace_back().Start([this, socket] {
            Serve(socket);
            // Serve has returned by now and its stop callback is gone, so a late stop cannot shut
            // down an unrelated socket that was given the same number.
            close(socket);
        });
    }
}

void ScriptedServer::Serve(int socket)
{
    const auto stoppable = ShutDownOnStop(socket);
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    const std::optional<std::string> request = ReceiveRequest(socket);
    if (!request) return;

    std::unique_lock lock(m_mutex);
    // The size before the push is the index, so the first request gets 0. One lock covers both
    // steps, or two connections could get the same index.
    const Peer peer(socket, *request, m_requests.size());
    m_requests.push_back(*request);
    m_requestCame.notify_all();
    // A script may hang for long. If it ran under the lock, Requests and the other connections
    // would wait for it.
    lock.unlock();
    m_script(peer);
}

std::string HttpAnswer(std::string_view body, std::string_view headers, std::string_view status)
{
    return Format("HTTP/1.1 %s\r\n%sContent-Length: %d\r\n\r\n", status, headers, body.size()).append(body);
}
