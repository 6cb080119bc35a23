#pragma once

// How much of a site's cookies is kept and sent. Servers commonly refuse a header line longer than 8 KB,
// so a Cookie line, with "Cookie: " and its CR LF, must stay within 8192 bytes however many cookies a
// site sets. Sizes are bytes as sent, in the ANSI code page.

#include <cstddef>
#include <span>

/// A longer name=value is refused, and an older cookie of that name stays.
inline constexpr size_t kMaxCookieBytes = 4096;

/// In one jar: a host's, a domain's, or the one in which a Cookie header is merged.
inline constexpr size_t kMaxCookiesPerJar = 50;

/// The cookie text of one jar, its ";" separators counted: 8192 less "Cookie: " and CR LF.
inline constexpr size_t kMaxCookieTextBytes = 8192 - 10;

/// How many of the oldest cookies must go so that the rest keep to the bounds. `sizes` are the bytes of
/// each name=value, the oldest first, none larger than kMaxCookieBytes.
size_t CountCookiesOverBounds(std::span<const size_t> sizes);
