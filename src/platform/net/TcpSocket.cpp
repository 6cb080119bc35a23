#include "platform/net/TcpSocket.h"

#include "platform/kernel/Descriptor.h"

#include <array>
#include <cerrno>

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

namespace {

SocketError ToSocketError(int error)
{
    switch (error) {
    case 0: return SocketError::None;
    case EAGAIN:
    case EINTR:
    case EINPROGRESS: return SocketError::WouldBlock;
    case EACCES:
    case EPERM: return SocketError::AccessDenied;
    case EMFILE:
    case ENFILE: return SocketError::TooManySockets;
    case EADDRNOTAVAIL: return SocketError::AddressNotAvailable;
    case ENETUNREACH: return SocketError::NetworkUnreachable;
    case ECONNABORTED: return SocketError::ConnectionAborted;
    case ECONNRESET:
    case EPIPE: return SocketError::ConnectionReset;
    case ENOBUFS:
    case ENOMEM: return SocketError::NoBuffers;
    case EBADF:
    case ENOTCONN: return SocketError::NotConnected;
    case ETIMEDOUT: return SocketError::TimedOut;
    case ECONNREFUSED: return SocketError::ConnectionRefused;
    case EHOSTUNREACH: return SocketError::HostUnreachable;
    default: return SocketError::NetworkDown;
    }
}

TcpSocket::Transfer ToTransfer(ssize_t result)
{
    if (result < 0) return {.error = ToSocketError(errno)};
    return {.count = static_cast<size_t>(result)};
}

} // namespace

struct TcpSocket::Handles {
    Descriptor socket;
    Descriptor wakeUp; ///< Written to when the waiting thread is asked to stop.
};

TcpSocket::TcpSocket() : m_handles(std::make_unique<Handles>()) {}

TcpSocket::~TcpSocket() = default;

SocketError TcpSocket::Open()
{
    Close();
    m_handles->wakeUp = Descriptor(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!m_handles->wakeUp) return ToSocketError(errno);
    m_handles->socket = Descriptor(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!m_handles->socket) return ToSocketError(errno);

    const int on = 1;
    if (setsockopt(m_handles->socket.Get(), SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) != 0)
        return ToSocketError(errno);
    return SocketError::None;
}

void TcpSocket::Close()
{
    *m_handles = Handles();
}

SocketError TcpSocket::Connect(Ipv4Address address, uint16_t port)
{
    const sockaddr_in peer{
        .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(static_cast<uint32_t>(address))}};
    if (connect(m_handles->socket.Get(), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0)
        return ToSocketError(errno);
    return SocketError::None;
}

SocketError TcpSocket::TakeError()
{
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(m_handles->socket.Get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        return ToSocketError(errno);
    return ToSocketError(error);
}

TcpSocket::Transfer TcpSocket::Send(ByteView bytes)
{
    return ToTransfer(send(m_handles->socket.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

TcpSocket::Transfer TcpSocket::Receive(std::span<std::byte> buffer)
{
    return ToTransfer(recv(m_handles->socket.Get(), buffer.data(), buffer.size(), 0));
}

WaitResult TcpSocket::Wait(Direction direction, Milliseconds timeout)
{
    const std::stop_callback wake(CurrentStopToken(), [this] { eventfd_write(m_handles->wakeUp.Get(), 1); });
    const short wanted = direction == Direction::Receive ? POLLIN : POLLOUT;
    const auto deadline = std::chrono::steady_clock::now() + timeout;

    while (!StopRequested()) {
        const auto left = std::chrono::ceil<Milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= Milliseconds::zero()) return WaitResult::TimedOut;

        std::array watched{pollfd{m_handles->socket.Get(), wanted, 0},
                           pollfd{m_handles->wakeUp.Get(), POLLIN, 0}};
        poll(watched.data(), watched.size(), static_cast<int>(left.count()));
        if (eventfd_t wakes = 0; watched[1].revents != 0)
            eventfd_read(m_handles->wakeUp.Get(), &wakes);
        else if (watched[0].revents != 0)
            return WaitResult::Signalled;
    }
    return WaitResult::Stopped;
}
