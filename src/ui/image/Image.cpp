/*
 * Decodes pictures into one bitmap, then draws, cuts and scales them. Both loaders go through
 * Decode and, unless alpha is kept, PaintTransparentPixels, which turns transparency into a plain
 * colour. The form flag decides what works: Scale and Cut refuse a picture in DIB form, Resize and
 * SetBits do nothing in device form. The free functions at the end work out a size in proportion
 * and leave the pixels to Scale.
 */
#include "ui/image/Image.h"

#include "platform/gdi/Blend.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Picture.h"
#include "platform/kernel/Debug.h"
#include "platform/kernel/File.h"
#include "ui/image/Resampling.h"
#include "ui/image/Transform.h"

namespace {

bool IsSoundSize(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width * height <= kMaxPicturePixels;
}

/// `length` times a fraction. A thin picture keeps one pixel.
int InProportion(int64_t length, int numerator, int denominator)
{
    // The product is formed in 64 bits. A side of 3 at 10/100 gives 0 and is raised to 1. The
    // denominator must not be zero, so callers check IsValid first.
    return static_cast<int>(std::clamp<int64_t>(length * numerator / denominator, 1, kMaxPicturePixels));
}

void ScaleInPlace(ZQCImage& image, int width, int height)
{
    // When Scale returns null the picture keeps its pixels. Otherwise all fields are replaced, so
    // the resample mode returns to Nearest.
    if (const std::unique_ptr<ZQCImage> scaled = image.Scale(width, height)) image = std::move(*scaled);
}

} // namespace

void ZQCImage::Clear()
{
    m_bitmap = {};
}

bool ZQCImage::Create(int width, int height)
{
    m_bitmap = Bitmap({width, height});
    return IsValid();
}

bool ZQCImage::LoadFromFile(std::u16string_view path)
{
    // Clearing first means that a file that cannot be opened or mapped leaves an empty picture,
    // not the previous one.
    Clear();
    File file;
    FileView mapped;
    if (!file.Open(path, FileDisposition::OpenExisting, FileAccess::Read, FileShare::Read) ||
        !mapped.Map(file))
        return false;
    if (!Decode(mapped.View())) return false;
    // White is painted but does not become the key, so a picture without a key is still drawn
    // opaque.
    if (!m_keepAlpha) PaintTransparentPixels(m_colorKey == kNoColor ? kWhite : m_colorKey);
    return true;
}

bool ZQCImage::LoadFromBuffer(ByteView file)
{
    if (!Decode(file)) return false;
    if (m_keepAlpha) return true;

    const COLORREF key = m_colorKey == kNoColor ? kMagentaKey : m_colorKey;
    // The key is adopted only if some pixel was fully transparent. An opaque picture loaded
    // without a key stays without one, and DrawRect copies it unscaled.
    if (PaintTransparentPixels(key)) m_colorKey = key;
    return true;
}

bool ZQCImage::Decode(ByteView file)
{
    // A failed decode stores an empty bitmap, so the old pixels are gone and IsValid gives the
    // result.
    m_bitmap = DecodePicture(file).value_or(Bitmap());
    return IsValid();
}

/// Makes every pixel opaque, and returns whether any was fully transparent. A faint shadow is usually black
/// with little alpha, so what is partly transparent is mixed with white.
bool ZQCImage::PaintTransparentPixels(COLORREF color)
{
    bool found = false;
    for (Pixel& pixel : m_bitmap.Pixels()) {
        if ((pixel & kAlphaMask) == kAlphaMask) continue;
        const uint32_t alpha = pixel >> 24;
        // Black with an alpha of 51 ends up near 204 in each channel, a light grey. Only an alpha
        // of 0 takes the given colour and counts as found.
        pixel = alpha == 0 ? ToPixel(color) : BlendPixel(ToPixel(kWhite), pixel, alpha) | kAlphaMask;
        found |= alpha == 0;
    }
    return found;
}

bool ZQCImage::Cut(int width, int height, const ZQCImage& source, const RECT& from)
{
    // Create runs first and replaces the pixels, so the source must be a different object, and a
    // refused source leaves this picture black with its old key.
    if (!Create(width, height) || !source.IsValid() || m_dibForm || source.m_dibForm) return false;

    DeviceContext dc(m_bitmap);
    StretchBlt(&dc, m_bitmap.Bounds(), source.m_bitmap, from);
    m_colorKey = source.m_colorKey;
    return true;
}

void ZQCImage::SetBits(std::span<const Pixel> pixels)
{
    if (!m_dibForm) return;
    std::copy_n(pixels.begin(), std::min(pixels.size(), m_bitmap.Pixels().size()), m_bitmap.Pixels().begin());
}

void ZQCImage::SetDIBMode(bool on)
{
    m_dibForm = on || m_keepAlpha;
    if (m_dibForm) DebugPrint("IMAGE_DIB\n");
}

void ZQCImage::SetKeepAlpha(bool on)
{
    m_keepAlpha = on;
    // Passing the current form on forces DIB form when alpha is switched on. Switching alpha off
    // leaves the form as it was.
    SetDIBMode(m_dibForm);
}

void ZQCImage::Draw(HDC hdc, int x, int y) const
{
    StretchDraw(hdc, m_bitmap.Bounds().Offset(x, y));
}

void ZQCImage::DrawTransparent(HDC hdc, int x, int y, COLORREF key) const
{
    if (!m_dibForm) TransparentImage(hdc, m_bitmap.Bounds().Offset(x, y), m_bitmap, m_bitmap.Bounds(), key);
}

void ZQCImage::DrawRect(HDC hdc, const RECT& dest) const
{
    if (m_dibForm) return;

    if (m_colorKey == kNoColor)
        BitBlt(hdc, dest, m_bitmap);
    else
        StretchDraw(hdc, dest);
}

void ZQCImage::DrawPart(HDC hdc, const RECT& dest, POINT from) const
{
    if (!m_dibForm) StretchDraw(hdc, dest, RECT::At(from.x, from.y, dest.Width(), dest.Height()));
}

void ZQCImage::StretchDraw(HDC hdc, const RECT& dest, const RECT& from, bool transparent) const
{
    // Alpha comes first because such a picture is also in DIB form and would otherwise be copied
    // opaque by the last branch.
    if (m_keepAlpha)
        AlphaBlit(hdc, dest, m_bitmap, from);
    else if (transparent && !m_dibForm)
        TransparentImage(hdc, dest, m_bitmap, from, m_colorKey);
    else
        StretchBlt(hdc, dest, m_bitmap, from);
}

std::unique_ptr<ZQCImage> ZQCImage::Scale(int width, int height) const
{
    if (!IsValid() || m_dibForm || !IsSoundSize(width, height)) return nullptr;

    auto scaled = std::make_unique<ZQCImage>();
    scaled->m_colorKey = m_colorKey;
    // Both sides must fit: 100x50 to 80x40 goes to ShrinkBitmap, but 80x60 goes to Cut, since the
    // height grows. Cut accepts the new picture because it starts in device form.
    if (width <= GetWidth() && height <= GetHeight())
        scaled->m_bitmap = ShrinkBitmap(m_bitmap, {width, height}, m_colorKey);
    else
        scaled->Cut(width, height, *this, m_bitmap.Bounds());
    return scaled;
}

void ZQCImage::Resize(int width, int height)
{
    if (m_dibForm && IsValid())
        m_bitmap = Resample(m_bitmap, {std::max(width, 1), std::max(height, 1)}, m_resampleMode);
}

void ZQCImage::ApplyTransform(ZQCTransform& transform) const
{
    // An offset set by the caller is discarded here.
    transform.SetDestOffset(0, 0);
    transform.Render(m_bitmap);
}

std::unique_ptr<ZQCImage> CreateImageFromFile(std::u16string_view path, COLORREF colorKey)
{
    auto image = std::make_unique<ZQCImage>();
    image->SetColorKey(colorKey);
    return image->LoadFromFile(path) ? std::move(image) : nullptr;
}

std::unique_ptr<ZQCImage> CreateImageFromBuffer(ByteView file, COLORREF colorKey)
{
    auto image = std::make_unique<ZQCImage>();
    image->SetColorKey(colorKey);
    return image->LoadFromBuffer(file) ? std::move(image) : nullptr;
}

void ScaleImageToFit(ZQCImage& image, int size)
{
    if (!image.IsValid() || size <= 0) return;

    const int longer = std::max(image.GetWidth(), image.GetHeight());
    ScaleInPlace(image, InProportion(image.GetWidth(), size, longer),
                 InProportion(image.GetHeight(), size, longer));
}

void ScaleImageToBox(ZQCImage& image, int width, int height)
{
    if (!image.IsValid() || width <= 0 || height <= 0) return;

    // 400x300 into 200x100: the full width would need a height of 150, so the height rules and the
    // result is 133x100.
    const int heightAtFullWidth = InProportion(image.GetHeight(), width, image.GetWidth());
    if (heightAtFullWidth > height)
        ScaleInPlace(image, InProportion(image.GetWidth(), height, image.GetHeight()), height);
    else
        ScaleInPlace(image, width, heightAtFullWidth);
}

void ScaleImageByUnit(ZQCImage& image, int factor)
{
    if (factor > 1) ScaleInPlace(image, image.GetWidth() * factor, image.GetHeight() * factor);
}

std::unique_ptr<ZQCImage> ScaleImageToHeight(const ZQCImage& image, int height)
{
    if (!image.IsValid()) return nullptr;
    // A height of zero or less gets a width of 1 here and is then turned down by Scale, which
    // returns null.
    return image.Scale(InProportion(image.GetWidth(), height, image.GetHeight()), height);
}
