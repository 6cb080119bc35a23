#pragma once

#include "platform/Types.h"

#include <optional>

/// Holds one key of the machine's registry.
class ZQCRegKey {
public:
    enum class Root { LocalMachine, HeldKey };

    /// A failure leaves the key that was held.
    bool Open(std::u16string_view subKey, Root root = Root::LocalMachine);
    /// Makes the key when it is missing.
    bool Create(std::u16string_view subKey, Root root = Root::LocalMachine);
    void Close() { m_path.clear(); }

    /// Nothing for a value that is missing or of the other type.
    std::optional<uint32_t> QueryDWORD(std::u16string_view name) const;
    std::optional<std::u16string> QueryString(std::u16string_view name) const;

    std::vector<std::u16string> GetSubKeyNames() const;

private:
    std::optional<std::u16string> PathOf(std::u16string_view subKey, Root root) const;

    std::u16string m_path; ///< Empty while no key is held.
};
