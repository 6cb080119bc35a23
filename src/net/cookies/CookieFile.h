#pragma once

#include "foundation/files/StoreFile.h"

#include <string>
#include <vector>

/// Data\WebCookies.dat as it is at construction. Each record is six 32-bit words (header size, record size,
/// then offset and size of the host and of the cookies) followed by the two texts in UTF-16. A file that
/// is there but cannot be read gives no records and is never written over by this object.
class ZQCCookieFile {
public:
    struct Record {
        std::u16string host;
        std::u16string cookies;

        bool operator==(const Record&) const = default;
    };

    /// A record that is damaged or cut off ends the file.
    ZQCCookieFile();

    /// False when the file is still there afterwards.
    static bool Delete();

    /// Those before any damage.
    const std::vector<Record>& GetRecords() const { return m_records; }
    bool IsUnreadable() const { return m_file.IsUnreadable(); }

    /// Replaces the whole file with these records, in this order; damage, and what lay behind it, is
    /// dropped. False when the file could not be written, or could not be read and so may not be.
    bool Save(std::vector<Record> records);

    /// The bytes that a record takes in the file.
    static size_t GetRecordBytes(const Record& record);

private:
    ZQCStoreFile m_file;
    std::vector<Record> m_records;
};
