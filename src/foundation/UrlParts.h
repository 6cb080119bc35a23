#pragma once

#include <string>

/// An address in its parts.
struct ZQCUrlParts {
    std::u16string scheme;   ///< Without "://".
    std::u16string userInfo; ///< "name" or "name:password".
    std::u16string host;
    std::u16string port;     ///< Decimal, or empty.
    std::u16string path;     ///< From its "/", with the query and the fragment.
    std::u16string complete; ///< When set, stands for the whole address.

    /// The path alone when there is no host, or a complete text that is not to be used.
    std::u16string ToString(bool useComplete) const;

    bool operator==(const ZQCUrlParts&) const = default;
};
