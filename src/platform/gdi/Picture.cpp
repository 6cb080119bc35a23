#include "platform/gdi/Picture.h"

#include "platform/gdi/GifPicture.h"
#include "platform/gdi/PictureHeader.h"

#include <bit>
#include <climits>
#include <cstring>
#include <mutex>

#include <SDL_image.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Bitmap DecodeWbmp(const PictureHeader& header)
{
    Bitmap bitmap({static_cast<int>(header.width), static_cast<int>(header.height)});
    const size_t stride = header.rows.size() / header.height;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const bool white = std::to_integer<int>(header.rows[y * stride + x / 8]) & 0x80 >> x % 8;
            bitmap.Row(y)[x] = ToPixel(white ? kWhite : kBlack);
        }
    }
    return bitmap;
}

/// Not through SDL_image, which lets libpng write its complaints to the error stream.
std::optional<Bitmap> DecodePng(ByteView file)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<png_image, decltype(&png_image_free)> release(&png, png_image_free);
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return std::nullopt;

    png.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Bitmap bitmap({static_cast<int>(png.width), static_cast<int>(png.height)});
    if (!png_image_finish_read(&png, nullptr, bitmap.Row(0), 0, nullptr)) return std::nullopt;
    return bitmap;
}

SDL_Surface* LoadTiffQuietly(SDL_RWops* stream)
{
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return IMG_LoadTIF_RW(stream);
}

std::optional<Bitmap> DecodeWithSdl(ByteView file, SDL_Surface* (*load)(SDL_RWops*))
{
    if (file.size() > INT_MAX) return std::nullopt;

    // SDL_image starts its decoders on demand, without a lock of its own.
    static std::mutex libraryLock;
    const std::scoped_lock lock(libraryLock);
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(file.data(), Count(file)), SDL_RWclose);
    Surface surface(stream ? load(stream.get()) : nullptr, SDL_FreeSurface);
    if (surface) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) return std::nullopt;

    Bitmap bitmap({surface->w, surface->h});
    const auto* rows = static_cast<const std::byte*>(surface->pixels);
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(bitmap.Row(y), rows + ptrdiff_t{y} * surface->pitch, bitmap.Width() * sizeof(Pixel));
    return bitmap;
}

void AppendBigEndian(std::string& out, uint32_t value)
{
    for (const int shift : {24, 16, 8, 0})
        out.push_back(static_cast<char>(value >> shift));
}

void AppendPngChunk(std::string& png, std::string_view name, std::string_view data)
{
    AppendBigEndian(png, data.size());
    const size_t start = png.size();
    png.append(name).append(data);
    AppendBigEndian(png, crc32_z(0, reinterpret_cast<const Bytef*>(&png[start]), png.size() - start));
}

std::string CompressPngRows(const Bitmap& bitmap, PngAlpha alpha)
{
    constexpr Bytef kUnfiltered = 0;

    std::vector<Bytef> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        rows.push_back(kUnfiltered);
        for (const Pixel pixel : std::span(bitmap.Row(y), bitmap.Width())) {
            for (const int shift : {16, 8, 0})
                rows.push_back(pixel >> shift);
            if (alpha == PngAlpha::Keep) rows.push_back(pixel >> 24);
        }
    }

    uLongf length = compressBound(rows.size());
    std::string compressed(length, '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()), &length, rows.data(), rows.size());
    compressed.resize(length);
    return compressed;
}

} // namespace

std::optional<Bitmap> DecodePicture(ByteView file)
{
    const std::optional<PictureHeader> header = ReadPictureHeader(file);
    if (!header) return std::nullopt;

    const uint64_t pixels = uint64_t{header->width} * header->height;
    if (pixels == 0 || pixels > kMaxPicturePixels) return std::nullopt;

    // Only the decoder of the format whose header was checked gets to see the file.
    switch (header->format) {
    case PictureFormat::Png: return DecodePng(file);
    case PictureFormat::Jpeg: return DecodeWithSdl(file, IMG_LoadJPG_RW);
    case PictureFormat::Gif: return GifPicture::Parse(file)->Decode();
    case PictureFormat::Bmp: return DecodeWithSdl(file, IMG_LoadBMP_RW);
    case PictureFormat::Tiff: return DecodeWithSdl(file, LoadTiffQuietly);
    case PictureFormat::Wbmp: return DecodeWbmp(*header);
    }
    return std::nullopt;
}

Bytes EncodePng(const Bitmap& bitmap, PngAlpha alpha)
{
    constexpr char kBitDepth = 8;
    constexpr char kRgb = 2;
    constexpr char kRgba = 6;

    std::string header;
    AppendBigEndian(header, bitmap.Width());
    AppendBigEndian(header, bitmap.Height());
    // The last three choose the standard compression and filters, and no interlacing.
    header += {kBitDepth, alpha == PngAlpha::Keep ? kRgba : kRgb, 0, 0, 0};

    std::string png = "\x89PNG\r\n\x1A\n";
    AppendPngChunk(png, "IHDR", header);
    AppendPngChunk(png, "IDAT", CompressPngRows(bitmap, alpha));
    AppendPngChunk(png, "IEND", {});
    return ToBytes(AsBytes(png));
}
