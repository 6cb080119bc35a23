#pragma once

#include "ui/skin/zip/ZipArchive.h"

struct z_stream_s;

/// Delivers the content of one entry, piece by piece.
class ZQCZipEntryReader {
public:
    /// `data` is what ZQCZipArchive::CheckLocalHeader gave for the record.
    ZQCZipEntryReader(const ZQCZipRecord& record, ByteView data);
    ~ZQCZipEntryReader();

    /// Fills as much of `buffer` as the entry has left and gives the count, 0 at the end. Nothing when
    /// the data is damaged or short; the checksum is judged by the read that takes the last byte.
    std::optional<size_t> Read(std::span<std::byte> buffer);

private:
    bool Copy(std::span<std::byte> output);
    bool Inflate(std::span<std::byte> output);

    ByteView m_input;
    /// Null for a stored entry.
    std::unique_ptr<z_stream_s> m_stream;
    size_t m_bytesLeft;
    uint32_t m_expectedCrc;
    uint32_t m_crc = 0;
};
