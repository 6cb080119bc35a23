#pragma once

#include "platform/Types.h"

/// The id of a command, taken from a number or from any enumeration.
class CommandId {
public:
    // NOLINTBEGIN(google-explicit-constructor): callers name their commands in their own types.
    constexpr CommandId(int id = 0) : m_id(id) {}

    template <typename Enum>
    requires std::is_enum_v<Enum>
    constexpr CommandId(Enum id) : m_id(static_cast<int>(id)) {}
    // NOLINTEND(google-explicit-constructor)

    constexpr int Value() const { return m_id; }

    /// What WM_COMMAND carries of it: the low 16 bits.
    constexpr WPARAM ToWParam() const { return LOWORD(m_id); }

    bool operator==(const CommandId&) const = default;

private:
    int m_id;
};
