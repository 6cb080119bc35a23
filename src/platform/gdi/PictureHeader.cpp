#include "platform/gdi/PictureHeader.h"

#include "platform/gdi/FileFields.h"
#include "platform/gdi/GifPicture.h"

#include <cstdlib>

using namespace std::string_view_literals;

namespace {

std::optional<PictureHeader> ReadPng(ByteView file)
{
    // After the signature and the chunk's length: its name, the width and the height.
    const FileFields fields{file, std::endian::big};
    if (!fields.Has(12, 12) || AsText(file).substr(12, 4) != "IHDR") return std::nullopt;
    return PictureHeader{PictureFormat::Png, fields.U32(16), fields.U32(20)};
}

// JPEG markers, the byte after the 0xFF prefix.
constexpr uint32_t kFirstFrameMarker = 0xC0;
constexpr uint32_t kHuffmanTables = 0xC4;
constexpr uint32_t kReservedExtension = 0xC8;
constexpr uint32_t kArithmeticTables = 0xCC;
constexpr uint32_t kFirstRestart = 0xD0;
constexpr uint32_t kEndOfImageMarker = 0xD9;

bool IsJpegFrameMarker(uint32_t marker)
{
    // Three markers of the frames' range introduce tables instead.
    return (marker & 0xF0) == kFirstFrameMarker && marker != kHuffmanTables && marker != kReservedExtension &&
           marker != kArithmeticTables;
}

std::optional<PictureHeader> ReadJpeg(ByteView file)
{
    constexpr uint32_t kMarkerPrefix = 0xFF;
    constexpr std::string_view kEndOfImage = "\xFF\xD9";

    // A segment is the prefix, a marker and its own length. A frame's goes on: precision, height, width.
    const FileFields fields{file, std::endian::big};
    for (size_t at = 2; fields.Has(at, 4);) {
        const uint32_t marker = fields.U8(at + 1);
        // Below the frames and from the restart markers to the end of the image, a marker has no length.
        const bool standsAlone =
            marker < kFirstFrameMarker || (marker >= kFirstRestart && marker <= kEndOfImageMarker);
        if (fields.U8(at) != kMarkerPrefix || marker == kMarkerPrefix || standsAlone) {
            ++at;
        } else if (!IsJpegFrameMarker(marker)) {
            at += 2 + fields.U16(at + 2);
        } else {
            if (AsText(file).find(kEndOfImage, at) == std::string_view::npos) break;
            return PictureHeader{PictureFormat::Jpeg, fields.U16(at + 7), fields.U16(at + 5)};
        }
    }
    return std::nullopt;
}

std::optional<PictureHeader> ReadGif(ByteView file)
{
    const std::optional<GifPicture> gif = GifPicture::Parse(file);
    if (!gif) return std::nullopt;
    return PictureHeader{PictureFormat::Gif, static_cast<uint32_t>(gif->GetSize().cx),
                         static_cast<uint32_t>(gif->GetSize().cy)};
}

std::optional<PictureHeader> ReadBmp(ByteView file)
{
    constexpr uint32_t kShortHeaderSize = 12;

    // After the file's header: the size of the picture's, the width and the height.
    const FileFields fields{file, std::endian::little};
    if (fields.U32(14) == kShortHeaderSize)
        return PictureHeader{PictureFormat::Bmp, fields.U16(18), fields.U16(20)};

    // A negative height means top row first.
    const auto height = static_cast<uint32_t>(std::abs(int64_t{static_cast<int32_t>(fields.U32(22))}));
    return PictureHeader{PictureFormat::Bmp, fields.U32(18), height};
}

std::optional<PictureHeader> ReadTiff(ByteView file, std::endian order)
{
    enum Tag : uint32_t { kWidth = 256, kHeight = 257 };
    constexpr uint32_t kShort = 3;
    constexpr uint32_t kLong = 4;
    constexpr size_t kEntrySize = 12;

    // The directory is a count and its entries: tag, type, number of values, value.
    const FileFields fields{file, order};
    const size_t directory = fields.U32(4);
    PictureHeader header{PictureFormat::Tiff};
    for (size_t i = 0; i < fields.U16(directory); ++i) {
        const size_t entry = directory + 2 + i * kEntrySize;
        const uint32_t tag = fields.U16(entry);
        if (tag != kWidth && tag != kHeight) continue;

        const uint32_t type = fields.U16(entry + 2);
        if (type != kShort && type != kLong) return std::nullopt;
        const uint32_t value = type == kShort ? fields.U16(entry + 8) : fields.U32(entry + 8);
        if (tag == kWidth) header.width = std::max(header.width, value);
        if (tag == kHeight) header.height = std::max(header.height, value);
    }
    return header;
}

/// Seven bits a byte, the eighth saying that more follow. 0 when it does not end within four bytes.
uint32_t TakeWbmpNumber(const FileFields& fields, size_t& at)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t byte = fields.U8(at++);
        value = value << 7 | (byte & 0x7F);
        if (byte < 0x80) return value;
    }
    return 0;
}

std::optional<PictureHeader> ReadWbmp(ByteView file)
{
    const FileFields fields{file, std::endian::big};
    size_t at = 2;
    const uint32_t width = TakeWbmpNumber(fields, at);
    const uint32_t height = TakeWbmpNumber(fields, at);
    const size_t length = (size_t{width} + 7) / 8 * height;
    if (!fields.Has(at, length)) return std::nullopt;
    return PictureHeader{PictureFormat::Wbmp, width, height, file.subspan(at, length)};
}

} // namespace

std::optional<PictureHeader> ReadPictureHeader(ByteView file)
{
    const std::string_view text = AsText(file);
    if (text.starts_with("\x89PNG")) return ReadPng(file);
    if (text.starts_with("\xFF\xD8")) return ReadJpeg(file);
    if (text.starts_with("GIF8")) return ReadGif(file);
    if (text.starts_with("BM")) return ReadBmp(file);
    if (text.starts_with("II*\0"sv)) return ReadTiff(file, std::endian::little);
    if (text.starts_with("MM\0*"sv)) return ReadTiff(file, std::endian::big);
    if (text.starts_with("\0\0"sv)) return ReadWbmp(file);
    return std::nullopt;
}
