/*
 * Converts bookmark records to bytes and back, and folder paths to lists of names and back. A
 * record is a kind word and a body size, then three UTF-8 lines for title, address and folder
 * path, each ended by CR and LF, then a 16-bit field that reading ignores.
 */
#include "screens/stores/BookmarkFile.h"

#include "foundation/ByteReader.h"
#include "foundation/ByteWriter.h"
#include "platform/kernel/CodePage.h"

#include <iterator>

namespace {

constexpr uint32_t kRecordKind = 1;
constexpr std::string_view kLineEnd = "\r\n";

constexpr char16_t kSeparator = u'/';
/// Stands in a path for a slash that is part of a folder's name.
constexpr char16_t kSlashInName = 0x1F;

/// Fails the reader when the line has no end.
std::u16string ReadLine(ByteReader& reader, ByteView body)
{
    const std::string_view line = reader.Text(AsText(body.subspan(reader.Position())).find('\r'));
    reader.Skip(kLineEnd.size());
    return Utf8ToWide(line);
}

std::string MakeLine(std::u16string_view text)
{
    std::string line = WideToUtf8(text);
    // A CR left inside a title would end it early and shift the lines after it.
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
    return line.append(kLineEnd);
}

} // namespace

std::u16string JoinFolderPath(std::u16string_view parentPath, std::u16string_view name)
{
    std::u16string path(parentPath);
    if (parentPath != kRootFolderPath) path += kSeparator;
    std::ranges::replace_copy(name, std::back_inserter(path), kSeparator, kSlashInName);
    return path;
}

std::vector<std::u16string> SplitFolderPath(std::u16string_view path)
{
    std::vector<std::u16string> names;
    for (size_t start = 0; start < path.size();) {
        // For "/a/b" the names start at 0, 1 and 3; the first is empty and is dropped.
        std::u16string name(path.substr(start, path.find(kSeparator, start) - start));
        start += name.size() + 1;
        std::ranges::replace(name, kSlashInName, kSeparator);
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

std::vector<ItemBookmarkRecord> ParseBookmarkFile(ByteView data)
{
    std::vector<ItemBookmarkRecord> records;
    for (ByteReader file(data); !file.AtEnd();) {
        // Another kind is passed over word by word until a kind of 1 turns up.
        if (file.U32() != kRecordKind) continue;

        const ByteView body = file.Take(file.U32());
        // A reader of its own keeps a damaged body from failing the file's reader, which is
        // already past it.
        ByteReader reader(body);
        ItemBookmarkRecord record;
        record.title = ReadLine(reader, body);
        record.address = ReadLine(reader, body);
        record.folderPath = ReadLine(reader, body);
        if (!reader.Failed()) records.push_back(std::move(record));
    }
    return records;
}

Bytes BuildBookmarkFile(std::span<const ItemBookmarkRecord> records)
{
    constexpr uint16_t kExtraSize = 0;

    ByteWriter writer;
    for (const ItemBookmarkRecord& record : records) {
        const std::string lines =
            MakeLine(record.title) + MakeLine(record.address) + MakeLine(record.folderPath);
        writer.U32(kRecordKind);
        // The size covers the body alone. "A", "B" and "/" take 3 bytes each with their line ends,
        // so 9 + 2 = 11.
        writer.U32(static_cast<uint32_t>(lines.size() + sizeof kExtraSize));
        writer.Text(lines);
        writer.U16(kExtraSize);
    }
    return writer.Release();
}
