#pragma once

#include <string_view>

/// Whether a host may set the cookies of a domain: its own name, or one above it that is not a bare suffix
/// such as ".com.cn". The domain's leading dot is optional.
bool IsCookieDomainOf(std::u16string_view host, std::u16string_view domain);

/// Stores a Set-Cookie value that `host` sent, under the domain that it names or else under the host. One
/// for a foreign domain is dropped.
void StoreSetCookie(std::u16string_view host, std::u16string_view value);
