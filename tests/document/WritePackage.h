#pragma once

#include "document/Hex.h"
#include "foundation/ByteWriter.h"

#include <optional>

#include <zlib.h>

struct Part {
    uint32_t type;
    Bytes bytes;
};

inline Bytes Deflate(ByteView data)
{
    uLongf size = compressBound(data.size());
    Bytes packed(size);
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              data.size(), Z_BEST_SPEED);
    packed.resize(size);
    return packed;
}

inline Part PagePart(std::string_view page, std::optional<uint32_t> declaredLength = {})
{
    ByteWriter part;
    part.U32(declaredLength.value_or(page.size()));
    part.Append(Deflate(AsBytes(page)));
    return {1, part.Release()};
}

inline Bytes Pack(const std::vector<Part>& parts)
{
    ByteWriter package;
    package.Append(Hex("'xq1' 00 00000000"));
    package.U16(parts.size());
    uint32_t offset = 10 + 4 * parts.size();
    for (const Part& part : parts) {
        package.U32(part.type << 28 | offset);
        offset += part.bytes.size();
    }
    for (const Part& part : parts)
        package.Append(part.bytes);
    return package.Release();
}
