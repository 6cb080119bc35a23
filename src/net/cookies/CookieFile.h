#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Data\WebCookies.dat as it is at construction. Each record is six 32-bit words (header size, record size,
/// then offset and size of the host and of the cookies) followed by the two texts in UTF-16.
class ZQCCookieFile {
public:
    struct Record {
        std::u16string host;
        std::u16string cookies;
    };

    /// Creates the file when it is missing. A record that is damaged or cut off ends it.
    ZQCCookieFile();

    static void Delete();

    /// Those before any damage.
    const std::vector<Record>& GetRecords() const { return m_records; }

    /// Empty for a host without a record. Nothing when the file could not be read at all.
    std::optional<std::u16string> LoadRecord(std::u16string_view host) const;

    /// Replaces the host's record or appends one. Damage, and what lay behind it, is dropped; a file
    /// that could not be read at all is left as it is.
    void SaveRecord(std::u16string_view host, std::u16string_view cookies);

private:
    std::vector<Record> m_records;
    bool m_readable = false;
};
