#pragma once

#include "platform/Types.h"

/// Reads little-endian fields from bytes that cannot be trusted. A read past the end gives zero or
/// nothing and fails the reader for good, so a record can be read whole and checked once.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : m_bytes(bytes) {}

    bool Failed() const { return m_failed; }
    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_bytes.size() - m_position; }
    bool AtEnd() const { return Remaining() == 0; }

    uint8_t U8() { return Integer<uint8_t>(); }
    uint16_t U16() { return Integer<uint16_t>(); }
    uint32_t U32() { return Integer<uint32_t>(); }
    uint64_t U64() { return Integer<uint64_t>(); }
    int32_t I32() { return static_cast<int32_t>(U32()); }

    /// A view into the reader's bytes.
    ByteView Take(size_t count)
    {
        if (count > Remaining()) return Fail();
        m_position += count;
        return m_bytes.subspan(m_position - count, count);
    }

    void Skip(size_t count) { Take(count); }
    std::string_view Text(size_t count) { return AsText(Take(count)); }
    std::u16string Utf16(size_t units);

private:
    template <typename T>
    T Integer()
    {
        const ByteView field = Take(sizeof(T));
        T value = 0;
        for (size_t i = 0; i < field.size(); ++i)
            value |= static_cast<T>(std::to_integer<T>(field[i]) << 8 * i);
        return value;
    }

    ByteView Fail()
    {
        m_failed = true;
        m_position = m_bytes.size();
        return {};
    }

    ByteView m_bytes;
    size_t m_position = 0;
    bool m_failed = false;
};
