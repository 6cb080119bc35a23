#pragma once

#include "platform/Types.h"

/// What cList.dat keeps of a download.
struct ZQCDownloadRecord {
    int id = 0;
    uint64_t total = 0; ///< 0 until the server has told.
    uint64_t received = 0;
    std::u16string url;
    std::u16string path; ///< Of the finished file.
    std::u16string cookie;
    std::u16string fileName; ///< As it is shown.
    std::u16string extraText;
};

inline constexpr std::u16string_view kDownloadListName = u"cList.dat";

/// The records of cList.dat before the first that is cut short.
std::vector<ZQCDownloadRecord> ParseDownloadList(ByteView data);
Bytes BuildDownloadList(std::span<const ZQCDownloadRecord> records);
