// From the response header to the last byte: lengths, ranges and where the body goes.

#include "foundation/Format.h"
#include "net/http/HttpBodyReader.h"
#include "net/http/HttpExchange.h"
#include "platform/kernel/Debug.h"

namespace {

/// The carriers' gateways cut off larger responses.
constexpr int64_t kProxyRangeSize = 307200;
constexpr int64_t kMaxBodyInMemory = int64_t{64} << 20;
/// An announced length is only trusted this far.
constexpr int64_t kMaxReservation = int64_t{1} << 20;

std::string DescribeSize(int64_t size)
{
    const int64_t megabytes = size >> 20;
    const int64_t kilobytes = size >> 10 & 1023;
    return Format("|%4dMB", megabytes) + Format("%4dKB", kilobytes) + Format("%4dB", size & 1023);
}

} // namespace

bool ZQCHttpExchange::OpenFile()
{
    if (!m_file.Open(m_options.file, FileDisposition::OpenAlways, FileAccess::ReadWrite, FileShare::Read))
        return false;
    const std::optional<uint64_t> size = m_file.GetSize();
    if (!size || !m_file.Seek(*size)) return false;

    m_position = static_cast<int64_t>(*size);
    const std::string range = m_viaProxy ? Format("bytes=%d-%d", m_position, m_position + kProxyRangeSize - 1)
                                         : Format("bytes=%d-", m_position);
    return m_request.m_Headers.Set("Range", range, ZQCHttpHeaderList::Mode::Replace);
}

bool ZQCHttpExchange::IsFileAlreadyWhole() const
{
    if (!IsToFile() || m_response.GetStatusCode() != ZQCHttpResponse::kRangeNotSatisfiable) return false;
    const auto range = ZQCContentRange::Parse(m_response.Find("Content-Range").value_or(""));
    return range && range->total == m_position;
}

NetResult ZQCHttpExchange::FetchRanges()
{
    for (;;) {
        if (const NetResult result = DoRequest(); result != NetResult::Success) return result;
        const int64_t before = m_position;

        std::optional<Extent> extent = ReadContentLength();
        if (!extent) {
            // Its length or its range is not one that can be read.
            m_failure = NetFailure::Unreadable;
            return NetResult::Failed;
        }
        if (const NetResult result = BeginBody(*extent); result != NetResult::Success) return result;

        const NetResult result = ReadBody(*extent);
        if (result == NetResult::Success && extent->isLast) return result;
        if (result == NetResult::Success) continue;

        DebugPrint("Returned code: %d.\n", result);
        const bool canResume = IsToFile() && m_response.GetStatusCode() == ZQCHttpResponse::kPartialContent;
        if (result != NetResult::Stalled || !canResume || m_position <= before) return result;
    }
}

std::optional<ZQCHttpExchange::Extent> ZQCHttpExchange::ReadContentLength() const
{
    if (IsFileAlreadyWhole()) return Extent{.start = m_position, .length = 0, .total = m_position};

    Extent extent{.chunked = m_response.Says("Transfer-Encoding", "chunked")};
    if (const auto text = m_response.Find("Content-Length")) {
        extent.total = extent.length = ParseSize(*text);
        if (!extent.length) return std::nullopt;
    }
    return m_response.GetStatusCode() == ZQCHttpResponse::kPartialContent ? ReadContentRange(extent) : extent;
}

std::optional<ZQCHttpExchange::Extent> ZQCHttpExchange::ReadContentRange(Extent extent) const
{
    const auto text = m_response.Find("Content-Range");
    if (!text) return m_position == 0 ? std::optional(extent) : std::nullopt;

    const auto range = ZQCContentRange::Parse(*text);
    if (!range || range->length == 0 || range->start > m_position) return std::nullopt;

    const int64_t end = range->start + range->length;
    extent.start = range->start;
    extent.length = range->length;
    extent.total = range->total;
    // Without a total, only getting all that we asked for hints at more.
    extent.isLast = range->total ? end == *range->total : !m_viaProxy || end != m_position + kProxyRangeSize;

    // A range with more to come must move the file on: only a file asks for the next range, from where
    // it ends, and a range that adds nothing would be asked for again and again.
    const bool canGoOn = IsToFile() && end > m_position;
    if (!extent.isLast && !canGoOn) return std::nullopt;
    return extent;
}

NetResult ZQCHttpExchange::BeginBody(const Extent& extent)
{
    const int64_t total = extent.total.value_or(ZQCSOCKETNOTIFY::kUnknownLength);
    const int64_t length = extent.length.value_or(0);
    DebugPrint("dwFileLength %d dwBodyLength %d(%s) dwBodyBegin %d\n", total, length, DescribeSize(length),
               extent.start);

    m_position = extent.start;
    if (IsToFile()) {
        if (!m_file.Seek(m_position) || !m_file.SetEndOfFile()) return NetResult::Failed;
    } else {
        m_body.Clear();
        m_body.Reserve(std::min(length, kMaxReservation));
    }

    const bool goOn =
        Notify({.dwCode = ZQCSOCKETNOTIFY::SOCK_HEADER, .dwValue = total, .pszUrl = m_url}).bContinue;
    return goOn && !StopRequested() ? NetResult::Success : NetResult::Cancelled;
}

NetResult ZQCHttpExchange::ReadBody(Extent& extent)
{
    ZQCHttpBodyReader reader(m_socket, [this](ByteView piece) { return TakePiece(piece); });
    const NetResult result = extent.chunked ? reader.ReadChunks() : reader.ReadData(extent.length);
    const int64_t count = m_position - extent.start;
    DebugPrint("ReadDataLen: %d/%d/%d\n", extent.start, extent.length.value_or(0), count);
    if (reader.IsUnframed()) m_failure = NetFailure::Unreadable;
    if (result != NetResult::Success) return result;

    // Chunks need not add up to the range that they were said to carry.
    const bool isRange = m_response.GetStatusCode() == ZQCHttpResponse::kPartialContent && extent.length;
    if (reader.WasCutShort())
        extent.isLast = true;
    else if (isRange && count != extent.length)
        return NetResult::Failed;

    // The pieces told the position reached; the end tells how much this body brought.
    Notify({.dwCode = ZQCSOCKETNOTIFY::SOCK_DATA,
            .dwValue = count,
            .dwExtra = IsToFile() ? 0 : m_position,
            .pszUrl = m_url});
    return NetResult::Success;
}

std::optional<NetResult> ZQCHttpExchange::TakePiece(ByteView piece)
{
    if (!WriteBody(piece)) return NetResult::Failed;
    m_position += std::ssize(piece);

    const ZQCSOCKETNOTIFY answer =
        Notify({.dwCode = ZQCSOCKETNOTIFY::SOCK_DATA, .dwValue = m_position, .pszUrl = m_url});
    if (answer.bFinish) return NetResult::Success;
    if (!answer.bContinue || StopRequested()) return NetResult::Cancelled;
    return std::nullopt;
}

bool ZQCHttpExchange::WriteBody(ByteView piece)
{
    if (IsToFile()) return m_file.Write(piece);
    if (m_position + std::ssize(piece) > kMaxBodyInMemory) {
        m_failure = NetFailure::TooLarge;
        return false;
    }
    m_body.Append(piece);
    return true;
}
