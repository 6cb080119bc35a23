#pragma once

#include <utility>

#include <unistd.h>

/// Owns one of the host's file descriptors. For the platform layer's own sources.
class Descriptor {
public:
    /// A negative number, as a failed call gives it, is no descriptor.
    explicit Descriptor(int number = -1) : m_number(number) {}
    Descriptor(Descriptor&& other) noexcept : m_number(std::exchange(other.m_number, -1)) {}

    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(m_number, other.m_number);
        return *this;
    }

    ~Descriptor()
    {
        if (*this) close(m_number);
    }

    explicit operator bool() const { return m_number >= 0; }
    int Get() const { return m_number; }

private:
    int m_number;
};
