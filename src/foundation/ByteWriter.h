#pragma once

#include "platform/Types.h"

/// Builds a file or a request from little-endian fields.
class ByteWriter {
public:
    void U8(uint8_t value) { Integer(value); }
    void U16(uint16_t value) { Integer(value); }
    void U32(uint32_t value) { Integer(value); }
    void U64(uint64_t value) { Integer(value); }
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }

    void Append(ByteView bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void Text(std::string_view text) { Append(AsBytes(text)); }

    /// The code units, without a terminator.
    void Utf16(std::u16string_view text)
    {
        for (const char16_t unit : text)
            U16(unit);
    }

    size_t Size() const { return m_bytes.size(); }
    ByteView View() const { return m_bytes; }
    Bytes Release() { return std::move(m_bytes); }

private:
    template <typename T>
    void Integer(T value)
    {
        for (size_t i = 0; i < sizeof(T); ++i)
            m_bytes.push_back(static_cast<std::byte>(value >> 8 * i));
    }

    Bytes m_bytes;
};
