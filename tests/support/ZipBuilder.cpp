/*
 * Builds a zip archive in memory whose headers can be made to contradict the content. For each
 * item the local header and data go into one buffer and a directory record into another; the
 * directory and the end record then follow the last item. Both headers take their common fields
 * from one block, so they agree even when they lie.
 */
#include "support/ZipBuilder.h"

#include "foundation/ByteWriter.h"

#include <zlib.h>

namespace {

const Bytef* Data(const std::string& text)
{
    return reinterpret_cast<const Bytef*>(text.data());
}

std::string Deflate(const std::string& content)
{
    constexpr size_t kHeaderSize = 2;
    constexpr size_t kTrailerSize = 4;
    uLongf size = compressBound(content.size());
    std::string wrapped(size, '\0');
    compress(reinterpret_cast<Bytef*>(wrapped.data()), &size, Data(content), content.size());
    // A zip entry holds bare deflate data, while compress adds a zlib header and a checksum. Of a
    // result of 20 bytes, the 14 from offset 2 remain.
    return wrapped.substr(kHeaderSize, size - kHeaderSize - kTrailerSize);
}

/// The fields that the local header and the directory record have in common.
Bytes SharedFields(const ZipItem& item, size_t storedSize)
{
    ByteWriter fields;
    fields.U16(20); // Version needed.
    fields.U16(0);  // Flags.
    fields.U16(item.claimedMethod.value_or(item.deflate ? Z_DEFLATED : 0));
    fields.U32(0); // Time and date.
    fields.U32(item.claimedCrc.value_or(crc32_z(0, Data(item.content), item.content.size())));
    fields.U32(storedSize);
    fields.U32(item.claimedSize.value_or(item.content.size()));
    fields.U16(item.name.size());
    fields.U16(0); // Extra length.
    return fields.Release();
}

} // namespace

std::string BuildZip(const std::vector<ZipItem>& items, const std::string& comment)
{
    ByteWriter zip;
    ByteWriter directory;
    for (const ZipItem& item : items) {
        const std::string stored = item.deflate ? Deflate(item.content) : item.content;
        const Bytes fields = SharedFields(item, stored.size());
        directory.Text("PK\1\2");
        directory.U16(20); // Version made by.
        directory.Append(fields);
        directory.Append(Bytes(6)); // Comment length, disk and internal attributes.
        directory.U32(item.attributes);
        // The offset of this item's local header, which is why the directory record is written
        // before the header is appended. It is 0 for the first item.
        directory.U32(zip.Size());
        directory.Text(item.name);

        zip.Text("PK\3\4");
        zip.Append(fields);
        zip.Text(item.name + stored);
    }
    // Taken before the directory is appended, since the size is then the offset at which it
    // starts.
    const size_t directoryOffset = zip.Size();
    zip.Append(directory.View());
    zip.Text("PK\5\6");
    zip.U32(0); // Disks.
    zip.U16(items.size());
    zip.U16(items.size());
    zip.U32(directory.Size());
    zip.U32(directoryOffset);
    zip.U16(comment.size());
    zip.Text(comment);
    return std::string(AsText(zip.View()));
}
