/*
 * Moves a body from the socket to the sink, either as plain bytes or as chunks, whose data goes
 * through the same ReadData loop. Framing lines count as traffic too. When a reading ends early,
 * the two flags tell the sink's own verdict and broken chunk framing from other ends.
 */
#include "net/http/HttpBodyReader.h"

#include "net/Socket.h"
#include "net/Traffic.h"
#include "net/http/HttpResponse.h"
#include "platform/kernel/Debug.h"

namespace {

constexpr int64_t kPieceSize = 5120;
constexpr size_t kMaxLineLength = 1024;
constexpr std::string_view kLineEnd = "\r\n";

} // namespace

NetResult ZQCHttpBodyReader::ReadData(std::optional<int64_t> length)
{
    // An absent length never equals the count, so only a return inside the loop ends such a
    // reading. A length of 0 leaves the socket untouched.
    for (int64_t count = 0; count != length;) {
        if (const NetResult result = m_socket.Fill(); result != NetResult::Success) return result;

        // For a length of 6000, a full first piece of 5120 leaves at most 880 to take, so bytes
        // after the body stay in the socket.
        const ByteView piece = m_socket.Take(length ? std::min(*length - count, kPieceSize) : kPieceSize);
        if (piece.empty()) return length ? NetResult::Failed : NetResult::Success;
        g_ullRecvBytes += piece.size();
        count += std::ssize(piece);

        if (const std::optional<NetResult> verdict = m_sink(piece)) {
            m_cutShort = true;
            return *verdict;
        }
    }
    return NetResult::Success;
}

NetResult ZQCHttpBodyReader::ReadChunks()
{
    for (std::string line;;) {
        if (const NetResult result = RecvLine(line); result != NetResult::Success) return result;
        const std::optional<int64_t> size = ParseChunkSize(line);
        if (!size) return Unframed();
        DebugPrint("chunkedSize: %d\n", *size);
        if (*size == 0) break;

        // The sink may end the reading with Success, which m_cutShort alone tells from a chunk
        // read to its end.
        if (const NetResult result = ReadData(size); result != NetResult::Success || m_cutShort)
            return result;
        if (const NetResult result = RecvLine(line); result != NetResult::Success) return result;
        // Text before the line end that closes a chunk means that its size and data disagree.
        if (!line.empty()) return Unframed();
    }

    // The body is whole. Its trailer is of no use, and some servers never send one.
    g_ullRecvBytes += m_socket.Take(m_socket.Buffered().size()).size();
    return NetResult::Success;
}

NetResult ZQCHttpBodyReader::Unframed()
{
    m_isUnframed = true;
    return NetResult::Failed;
}

NetResult ZQCHttpBodyReader::RecvLine(std::string& line)
{
    line.clear();
    const NetResult result = m_socket.RecvLine(line, kMaxLineLength);
    g_ullRecvBytes += line.size();
    DebugPrint("RecvLine: %d\n", line.size());
    if (result != NetResult::Success) return result;
    // Some servers end their lines in LF alone.
    if (!line.ends_with('\n')) return NetResult::Failed;
    line.resize(line.size() - (line.ends_with(kLineEnd) ? kLineEnd.size() : 1));
    return NetResult::Success;
}
