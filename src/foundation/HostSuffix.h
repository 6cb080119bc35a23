#pragma once

// The suffixes of host names: telling an address from search words, and one owner's domain from another's.

#include <string_view>

/// The number, from 1, of the longest country suffix (".cn") in the host, or 0. A suffix counts
/// anywhere but at the start, unless a letter or digit follows it.
int MatchHostSuffix(std::u16string_view host);

/// The same for the generic and second-level suffixes (".com", ".com.cn"). The numbers are stored
/// with the typed sites.
int MatchGenericSuffix(std::u16string_view host);

/// Whether `name` is `domain`, with or without its leading dot, behind further labels. Nothing lies below the
/// tail of a numeric address, which is another machine's.
bool IsBelowDomain(std::u16string_view name, std::u16string_view domain);

/// Whether a domain, without its leading dot, is one that many owners share: "cn" or "com.cn".
bool IsBareSuffix(std::u16string_view domain);

/// Whether the text is an address: it begins with "http://" or "https://" and a host, or its host has a known
/// suffix or is a numeric address, after an "ftp://" or no scheme.
bool IsUrlLike(std::u16string_view text);

/// For ANSI text.
bool IsInputUrlLike(std::string_view text);
