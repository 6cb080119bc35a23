#include "net/Socket.h"

#include "net/NetSettings.h"
#include "net/Traffic.h"
#include "platform/kernel/Debug.h"

namespace {

constexpr size_t kBufferSize = size_t{64} * 1024;

} // namespace

NetResult ZQCSocket::Connect(const std::string& host, uint16_t port)
{
    m_socket.Close();
    m_unread = {};

    auto address = LookUpHost(host);
    if (StopRequested()) return NetResult::Cancelled;
    if (!address) address = GetFixedHostAddress(host);
    if (!address) return Record(SocketError::HostNotFound);
    return ConnectAddr(*address, port);
}

NetResult ZQCSocket::ConnectAddr(Ipv4Address address, uint16_t port)
{
    if (Record(m_socket.Open()) != NetResult::Success) return NetResult::Failed;
    if (const SocketError error = m_socket.Connect(address, port); error != SocketError::WouldBlock)
        return Record(error);
    if (const NetResult result = WaitWritable(); result != NetResult::Success) return result;

    // The host may give up on a silent peer sooner than we do.
    const SocketError error = m_socket.TakeError();
    return error == SocketError::TimedOut ? NetResult::Failed : Record(error);
}

NetResult ZQCSocket::Send(ByteView bytes)
{
    while (!bytes.empty()) {
        if (const NetResult result = WaitWritable(); result != NetResult::Success) return result;
        const auto [count, error] = m_socket.Send(bytes);
        if (error != SocketError::None && error != SocketError::WouldBlock) return Record(error);
        g_ullSentBytes += count;
        bytes = bytes.subspan(count);
    }
    return NetResult::Success;
}

NetResult ZQCSocket::Fill()
{
    if (StopRequested()) return NetResult::Cancelled;
    m_buffer.resize(kBufferSize);

    while (m_unread.empty()) {
        const WaitResult wait = m_socket.Wait(TcpSocket::Direction::Receive, m_timeout);
        if (wait != WaitResult::Signalled)
            return wait == WaitResult::Stopped ? NetResult::Cancelled : NetResult::Stalled;

        const auto [count, error] = m_socket.Receive(m_buffer);
        if (error == SocketError::WouldBlock) continue;
        if (error != SocketError::None) return Record(error);
        if (count == 0) break;
        m_unread = ByteView(m_buffer).first(count);
    }
    return NetResult::Success;
}

ByteView ZQCSocket::Take(size_t count)
{
    const ByteView taken = m_unread.first(std::min(count, m_unread.size()));
    m_unread = m_unread.subspan(taken.size());
    return taken;
}

NetResult ZQCSocket::RecvLine(std::string& text, size_t limit)
{
    do {
        if (const NetResult result = Fill(); result != NetResult::Success)
            return result == NetResult::Cancelled ? result : NetResult::Failed;
        if (m_unread.empty()) {
            DebugPrint("Returned bytes are zero. Error: %d.\n", m_lastError);
            return NetResult::Failed;
        }

        const size_t end = AsText(m_unread).find('\n');
        const size_t count = end == std::string_view::npos ? m_unread.size() : end + 1;
        if (text.size() + count > limit) return NetResult::Failed;
        text += AsText(Take(count));
    } while (!text.ends_with('\n'));
    return NetResult::Success;
}

NetResult ZQCSocket::WaitWritable()
{
    const WaitResult wait = m_socket.Wait(TcpSocket::Direction::Send, m_timeout);
    if (wait == WaitResult::Signalled) return NetResult::Success;
    return wait == WaitResult::Stopped ? NetResult::Cancelled : NetResult::Failed;
}

NetResult ZQCSocket::Record(SocketError error)
{
    m_lastError = error;
    return error == SocketError::None ? NetResult::Success : NetResult::Failed;
}
