#pragma once

#include "net/NetResult.h"
#include "platform/Types.h"

#include <functional>
#include <optional>

class ZQCSocket;

/// Takes the framing off a response's body and hands it on piece by piece, counting the traffic.
class ZQCHttpBodyReader {
public:
    /// Gets a piece. A result ends the reading with that result.
    using Sink = std::function<std::optional<NetResult>(ByteView)>;

    ZQCHttpBodyReader(ZQCSocket& socket, Sink sink) : m_socket(socket), m_sink(std::move(sink)) {}

    /// Without a length, until the connection closes.
    NetResult ReadData(std::optional<int64_t> length);
    NetResult ReadChunks();

    /// Whether it was the sink that ended the reading.
    bool WasCutShort() const { return m_cutShort; }
    /// Whether the reading failed on a chunk's size or end, which the server did not write as it should.
    bool IsUnframed() const { return m_isUnframed; }

private:
    NetResult Unframed();
    NetResult RecvLine(std::string& line);

    ZQCSocket& m_socket;
    Sink m_sink;
    bool m_cutShort = false;
    bool m_isUnframed = false;
};
