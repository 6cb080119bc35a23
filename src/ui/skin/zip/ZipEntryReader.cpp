/*
 * Copies a stored entry or inflates a deflated one, at most as many bytes as the directory gave
 * for its size. Each Read goes on where the last one stopped and carries the checksum along, so
 * the pieces must be read in order, and after a failure the reader is of no further use.
 */
#include "ui/skin/zip/ZipEntryReader.h"

#define ZLIB_CONST
#include <zlib.h>

ZQCZipEntryReader::ZQCZipEntryReader(const ZQCZipRecord& record, ByteView data)
    : m_input(data), m_bytesLeft(record.uncompressedSize), m_expectedCrc(record.crc)
{
    if (record.method == ZipMethod::Stored) return;
    m_stream = std::make_unique<z_stream>();
    m_stream->next_in = reinterpret_cast<const Bytef*>(data.data());
    // The whole compressed data is handed over once; zlib advances through it itself, and Inflate
    // sets just the output.
    m_stream->avail_in = record.compressedSize;
    // A negative window size means that there is no zlib header. Should this fail, so does inflate.
    inflateInit2(m_stream.get(), -MAX_WBITS);
}

ZQCZipEntryReader::~ZQCZipEntryReader()
{
    if (m_stream) inflateEnd(m_stream.get());
}

std::optional<size_t> ZQCZipEntryReader::Read(std::span<std::byte> buffer)
{
    const auto output = buffer.first(std::min(buffer.size(), m_bytesLeft));
    if (!output.empty()) {
        if (!(m_stream ? Inflate(output) : Copy(output))) return std::nullopt;
        m_crc = static_cast<uint32_t>(
            crc32_z(m_crc, reinterpret_cast<const Bytef*>(output.data()), output.size()));
        m_bytesLeft -= output.size();
    }
    // An empty entry comes here on its first read, and its expected checksum must then be 0.
    if (m_bytesLeft == 0 && m_crc != m_expectedCrc) return std::nullopt;
    return output.size();
}

bool ZQCZipEntryReader::Copy(std::span<std::byte> output)
{
    if (output.size() > m_input.size()) return false;
    std::ranges::copy(m_input.first(output.size()), output.begin());
    m_input = m_input.subspan(output.size());
    return true;
}

bool ZQCZipEntryReader::Inflate(std::span<std::byte> output)
{
    m_stream->next_out = reinterpret_cast<Bytef*>(output.data());
    m_stream->avail_out = static_cast<uInt>(output.size());
    const int status = inflate(m_stream.get(), Z_SYNC_FLUSH);
    // Output left unfilled means that the stream holds less than the directory promised.
    return (status == Z_OK || status == Z_STREAM_END) && m_stream->avail_out == 0;
}
