#pragma once

#include "net/NetResult.h"
#include "platform/net/TcpSocket.h"

/// One connection, with buffered reading. Every operation blocks until it is done, and is Cancelled as soon
/// as the calling thread is asked to stop.
class ZQCSocket {
public:
    /// `timeout` is how long the peer may stay silent.
    explicit ZQCSocket(Milliseconds timeout) : m_timeout(timeout) {}

    /// Replaces the connection held before. One that times out fails without an error.
    NetResult Connect(const std::string& host, uint16_t port);

    NetResult Send(ByteView bytes);

    /// Waits until Buffered has something, or Stalled. It stays empty when the peer has closed the
    /// connection.
    NetResult Fill();
    ByteView Buffered() const { return m_unread; }
    /// At most `count` of the buffered bytes, valid until the next Fill.
    ByteView Take(size_t count);

    /// Appends to `text` up to and with the next LF. Fails at a close, and when `text` would pass `limit`.
    NetResult RecvLine(std::string& text, size_t limit);

    /// Since the last Connect.
    SocketError GetLastError() const { return m_lastError; }

private:
    NetResult ConnectAddr(Ipv4Address address, uint16_t port);
    NetResult WaitWritable();
    NetResult Record(SocketError error);

    const Milliseconds m_timeout;
    TcpSocket m_socket;
    SocketError m_lastError = SocketError::None;
    Bytes m_buffer;
    ByteView m_unread;
};
