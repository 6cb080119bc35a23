/*
 * Reads numbers of up to four bytes from a file in either byte order, checking the bounds on each
 * read.
 */
#pragma once

#include "platform/Types.h"

#include <bit>

/// The numbers of a file. What lies beyond its end reads as 0.
struct FileFields {
    ByteView file;
    std::endian order;

    bool Has(size_t offset, size_t length) const
    {
        // Subtracting avoids offset + length, which could wrap round and seem to fit.
        return offset <= file.size() && length <= file.size() - offset;
    }
    uint32_t U8(size_t offset) const { return Read(offset, 1); }
    uint32_t U16(size_t offset) const { return Read(offset, 2); }
    uint32_t U32(size_t offset) const { return Read(offset, 4); }

    uint32_t Read(size_t offset, size_t length) const
    {
        if (!Has(offset, length)) return 0;
        uint32_t value = 0;
        // The most significant byte goes in first, whichever end it is stored at.
        for (size_t i = 0; i < length; ++i)
            value = value << 8 |
                    std::to_integer<uint8_t>(file[offset + (order == std::endian::big ? i : length - 1 - i)]);
        return value;
    }
};
