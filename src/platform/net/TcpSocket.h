#pragma once

#include "platform/Types.h"
#include "platform/kernel/Event.h"
#include "platform/net/NameLookup.h"

/// Why a socket operation failed, by the device's numbers.
enum class SocketError : uint32_t {
    None = 0,
    AccessDenied = 10013,
    TooManySockets = 10024,
    WouldBlock = 10035,
    AddressNotAvailable = 10049,
    NetworkDown = 10050,
    NetworkUnreachable = 10051,
    ConnectionAborted = 10053,
    ConnectionReset = 10054,
    NoBuffers = 10055,
    NotConnected = 10057,
    TimedOut = 10060,
    ConnectionRefused = 10061,
    HostUnreachable = 10065,
    HostNotFound = 11001
};

/// A non-blocking IPv4 stream socket with keep-alive, closed with the object. An operation that cannot be
/// done at once gives WouldBlock, and Wait tells when to try again. It raises no signals.
class TcpSocket {
public:
    enum class Direction { Receive, Send };

    struct Transfer {
        size_t count = 0;
        SocketError error = SocketError::None;
    };

    TcpSocket();
    ~TcpSocket();

    /// Closes the socket held before.
    SocketError Open();
    void Close();

    /// After WouldBlock, wait until the socket can send; TakeError then tells how the connect went.
    SocketError Connect(Ipv4Address address, uint16_t port);
    SocketError TakeError();

    Transfer Send(ByteView bytes);
    /// No bytes and no error when the peer has closed the connection.
    Transfer Receive(std::span<std::byte> buffer);

    /// Also signalled by an error on the connection. A request to stop wins.
    WaitResult Wait(Direction direction, Milliseconds timeout);

private:
    struct Handles;

    std::unique_ptr<Handles> m_handles;
};
