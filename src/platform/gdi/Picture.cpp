/*
 * Turns picture files into bitmaps and bitmaps into PNG files. Decoding reads the header first and
 * refuses a picture with no pixels or too many, so a decoder starts only on a size that has
 * passed. PNG goes to libpng and WBMP is unpacked here, while JPEG, BMP and TIFF share one path
 * through SDL_image, which is loaded on first use and called under a lock.
 */
#include "platform/gdi/Picture.h"

#include "platform/gdi/GifPicture.h"
#include "platform/gdi/PictureHeader.h"
#include "platform/kernel/SharedLibrary.h"

#include <bit>
#include <climits>
#include <cstring>
#include <mutex>

#include <SDL_image.h>
#include <png.h>
#include <tiffio.h>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Bitmap DecodeWbmp(const PictureHeader& header)
{
    Bitmap bitmap({static_cast<int>(header.width), static_cast<int>(header.height)});
    // ReadWbmp cut the rows to (width + 7) / 8 bytes times the height, so the division is exact.
    // The height is not 0 here, as DecodePicture has refused such pictures.
    const size_t stride = header.rows.size() / header.height;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            // The shift binds tighter than the mask, and the highest bit is the leftmost pixel: x
            // = 10 reads byte 1 of the row with the mask 0x80 >> 2 = 0x20.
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

    // A Pixel has alpha in its top byte, then red, green and blue, which lie in memory as B, G, R,
    // A on a little-endian machine. Format and flags wait until here because beginning to read
    // resets the structure.
    png.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Bitmap bitmap({static_cast<int>(png.width), static_cast<int>(png.height)});
    if (!png_image_finish_read(&png, nullptr, bitmap.Row(0), 0, nullptr)) return std::nullopt;
    return bitmap;
}

/// It brings along a library for each format, among them libtiff, which is told to keep its complaints.
SharedLibrary LoadSdlImage()
{
    const SharedLibrary library("libSDL2_image-2.0.so.0");
    for (const char* name : {"TIFFSetErrorHandler", "TIFFSetWarningHandler"}) {
        if (const auto setHandler = library.Find<decltype(TIFFSetErrorHandler)>(name)) setHandler(nullptr);
    }
    return library;
}

/// `decoder` names one of SDL_image's functions.
std::optional<Bitmap> DecodeWithSdl(ByteView file, const char* decoder)
{
    static const SharedLibrary library = LoadSdlImage();
    const auto load = library.Find<decltype(IMG_LoadJPG_RW)>(decoder);
    // SDL takes the size of the memory as an int.
    if (!load || file.size() > INT_MAX) return std::nullopt;

    // SDL_image starts its decoders on demand, without a lock of its own.
    static std::mutex libraryLock;
    const std::scoped_lock lock(libraryLock);
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(file.data(), Count(file)), SDL_RWclose);
    Surface surface(stream ? load(stream.get()) : nullptr, SDL_FreeSurface);
    // The conversion makes a new surface before reset frees the old one. If it fails, null is left
    // for the next check.
    if (surface) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) return std::nullopt;

    Bitmap bitmap({surface->w, surface->h});
    const auto* rows = static_cast<const std::byte*>(surface->pixels);
    // Copied row by row, since the pitch may be larger than the pixels of a row.
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(bitmap.Row(y), rows + ptrdiff_t{y} * surface->pitch, bitmap.Width() * sizeof(Pixel));
    return bitmap;
}

/// Red, green, blue and, if it is kept, alpha: a byte each.
std::vector<uint8_t> ToSamples(const Bitmap& bitmap, PngAlpha alpha)
{
    std::vector<uint8_t> samples;
    for (const Pixel pixel : bitmap.Pixels()) {
        for (const int shift : {16, 8, 0})
            samples.push_back(pixel >> shift);
        if (alpha == PngAlpha::Keep) samples.push_back(pixel >> 24);
    }
    return samples;
}

} // namespace

std::optional<Bitmap> DecodePicture(ByteView file)
{
    const std::optional<PictureHeader> header = ReadPictureHeader(file);
    if (!header) return std::nullopt;

    // In 32 bits, 65536 by 65536 would wrap to 0. A product within the limit also means that each
    // side fits an int.
    const uint64_t pixels = uint64_t{header->width} * header->height;
    if (pixels == 0 || pixels > kMaxPicturePixels) return std::nullopt;

    // Only the decoder of the format whose header was checked gets to see the file.
    switch (header->format) {
    case PictureFormat::Png: return DecodePng(file);
    case PictureFormat::Jpeg: return DecodeWithSdl(file, "IMG_LoadJPG_RW");
    // The result of Parse needs no check: reading the header has already parsed the same bytes
    // with success.
    case PictureFormat::Gif: return GifPicture::Parse(file)->Decode();
    case PictureFormat::Bmp: return DecodeWithSdl(file, "IMG_LoadBMP_RW");
    case PictureFormat::Tiff: return DecodeWithSdl(file, "IMG_LoadTIF_RW");
    case PictureFormat::Wbmp: return DecodeWbmp(*header);
    }
    return std::nullopt;
}

Bytes EncodePng(const Bitmap& bitmap, PngAlpha alpha)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = bitmap.Width();
    png.height = bitmap.Height();
    png.format = alpha == PngAlpha::Keep ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    Bytes file(size);
    const std::vector<uint8_t> samples = ToSamples(bitmap, alpha);
    // `size` goes in as the room there is, an upper bound, and comes out as the length written. A
    // failure gives an empty file.
    const bool isWritten = png_image_write_to_memory(&png, file.data(), &size, 0, samples.data(), 0, nullptr);
    file.resize(isWritten ? size : 0);
    return file;
}
