#pragma once

// Percent-encoding and the kinds of address. InternetCrackUrl and InternetCombineUrl come with it.

#include "platform/kernel/InternetUrl.h"

#include <optional>

struct ZQCUrlParts;

/// Escapes the text's bytes in the ANSI code page. "#", "&", "/", "=" and "?" stay unless `alsoEscaped`
/// names them; a space becomes "%20".
std::u16string UrlEncodeW(std::u16string_view text, std::string_view alsoEscaped = {});
std::string UrlEncodeA(std::string_view text, std::string_view alsoEscaped = {});

/// The bytes that stand for the characters of an address.
enum class UrlCharset {
    Utf8,
    Ansi,    ///< The code page.
    Gb18030, ///< The code page, and sequences of four bytes for every character that it lacks.
};

/// "utf-8", "gbk" or "gb18030", as a form or a declaration names it.
const char* GetCharsetName(UrlCharset charset);

/// The text's bytes in the charset. A character that the code page lacks becomes its numeric character
/// reference, "&#9731;", as a form of a page in a legacy charset sends it, so that the site can still read
/// it; GB18030 has bytes for every character.
std::string EncodeInCharset(std::u16string_view text, UrlCharset charset);

/// The escapes replaced by their bytes; everything else stays as it is.
std::string PercentDecode(std::string_view text);

/// The escapes read in the charset; every other character stays as it is. Without a charset, each run of
/// escapes is read as UTF-8 when it looks like Chinese text in UTF-8, else as ANSI text.
std::u16string UrlDecodeW(std::u16string_view text, std::optional<UrlCharset> charset = std::nullopt);

/// As it stands in a request: each character beyond ASCII, blank or control character escaped in the charset,
/// and everything else, escapes too, as it was written. A character that the code page lacks is escaped in
/// UTF-8 before the query, and within it as its numeric character reference, or in GB18030's four bytes.
std::u16string EscapeAddressCharacters(std::u16string_view address, UrlCharset charset);

/// Whether the address names a scheme that the browser does not fetch: any but http and https ("ftp://h/",
/// "mailto:a@b", "sms:10086"). A host name with its port ("wap.site.cn:8080/", "localhost:80") and a relative
/// address name none.
bool IsOtherSchemeUrl(std::string_view address);
bool IsOtherSchemeUrl(std::u16string_view address);

/// Whether the host is a WAP site's, which is fetched directly.
bool IsWapHostUrl(std::u16string_view url);
bool IsWapHostRequest(const ZQCUrlParts& parts);

/// Whether what stands before the query ends in ".gbza".
bool IsGbzaUrl(std::u16string_view url);
bool IsGbzUrl(std::u16string_view url);

/// Whether it names one of the three start pages that are kept in files.
bool IsLocalHomePageUrl(std::u16string_view url);

/// The name, with its extension (".CAB"), of the file that the address points at. Empty for another
/// extension, and for a name that is not safe to use in a path.
std::u16string GetUrlFileName(std::u16string_view url, std::u16string_view extension);

/// Appends the portal's parameters "uid", "ua" and "from".
void AppendTrackingParams(std::u16string& url);
void AppendTrackingParamsIfAny(std::u16string& url);
