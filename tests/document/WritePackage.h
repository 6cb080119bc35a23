/*
 * Packs bytes as a ten-byte header, one 32-bit table entry for each part, and then the parts'
 * bytes in table order. PagePart makes such a part from a page's text: a 32-bit length, then the
 * deflated text. Pack takes the finished parts.
 */
#pragma once

#include "document/Hex.h"
#include "foundation/ByteWriter.h"

#include <optional>

#include <zlib.h>

struct Part {
    uint32_t type;
    Bytes bytes;
};

/// Quickly, unless told to squeeze as the portal does (Z_DEFAULT_COMPRESSION).
inline Bytes Deflate(ByteView data, int level = Z_BEST_SPEED)
{
    uLongf size = compressBound(data.size());
    Bytes packed(size);
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              data.size(), level);
    packed.resize(size);
    return packed;
}

inline Part PagePart(std::string_view page, std::optional<uint32_t> declaredLength = {},
                     int level = Z_BEST_SPEED)
{
    ByteWriter part;
    part.U32(declaredLength.value_or(page.size()));
    part.Append(Deflate(AsBytes(page), level));
    return {1, part.Release()};
}

/// With the total size in its header, as the portal writes it.
inline Bytes Pack(const std::vector<Part>& parts)
{
    // With two parts the table ends at 10 + 4 * 2 = 18, where the first part starts; if that has 5
    // bytes, the second starts at 23.
    uint32_t offset = 10 + 4 * parts.size();
    uint32_t total = offset;
    for (const Part& part : parts)
        total += part.bytes.size();

    ByteWriter package;
    package.Append(Hex("'xq1' 00"));
    package.U32(total);
    package.U16(parts.size());
    for (const Part& part : parts) {
        package.U32(part.type << 28 | offset);
        offset += part.bytes.size();
    }
    for (const Part& part : parts)
        package.Append(part.bytes);
    return package.Release();
}
