#pragma once

#include "platform/gdi/Bitmap.h"

class ZQCTransform;

/// The transparent colour of skins, built-in pictures and page pictures.
inline constexpr COLORREF kMagentaKey = WebColor(0xFF00FF);

enum class ResampleMode { Nearest, Bilinear, Bicubic };

/// A picture that is drawn opaque, without the pixels of its colour key, or with its own alpha.
///
/// Cutting, scaling and drawing a part need the device form, which is the default. Resampling,
/// transforms and alpha need the DIB form. Choose the form before filling the picture. One thread
/// fills it; after that any may draw it.
class ZQCImage {
public:
    /// Drops the pixels; the form, the resample mode and the colour key stay.
    void Clear();

    /// Makes a black picture, to be painted through `DeviceContext dc(image.GetBitmap())`.
    /// Fails for a size without area.
    bool Create(int width, int height);

    /// Without alpha, the fully transparent pixels take the colour key; when there is none they turn white.
    bool LoadFromFile(std::u16string_view path);

    /// Without alpha, the fully transparent pixels take the colour key; when there is none it becomes
    /// magenta.
    bool LoadFromBuffer(ByteView file);

    /// Becomes the part `from` of another picture, stretched to the given size, with its colour key.
    bool Cut(int width, int height, const ZQCImage& source, const RECT& from);

    /// Overwrites the first pixels of a picture in DIB form.
    void SetBits(std::span<const Pixel> pixels);

    bool IsValid() const { return !m_bitmap.IsEmpty(); }
    int GetWidth() const { return m_bitmap.Width(); }
    int GetHeight() const { return m_bitmap.Height(); }
    Bitmap& GetBitmap() { return m_bitmap; }
    const Bitmap& GetBitmap() const { return m_bitmap; }

    /// kNoColor means none.
    void SetColorKey(COLORREF key) { m_colorKey = key; }

    /// A picture that keeps its alpha stays in DIB form.
    void SetDIBMode(bool on);
    void SetKeepAlpha(bool on);
    void SetResampleMode(ResampleMode mode) { m_resampleMode = mode; }

    void Draw(HDC hdc, int x, int y) const;

    /// Draws without the pixels of `key`, whatever the picture's own key is.
    void DrawTransparent(HDC hdc, int x, int y, COLORREF key = kMagentaKey) const;

    /// A picture with a colour key is stretched into `dest`; one without is cut off by it.
    void DrawRect(HDC hdc, const RECT& dest) const;

    /// Fills `dest` with the part that starts at `from`, unscaled.
    void DrawPart(HDC hdc, const RECT& dest, POINT from) const;

    /// The colour key counts only when `transparent` is set.
    void StretchDraw(HDC hdc, const RECT& dest, const RECT& from, bool transparent = true) const;

    /// Stretches the whole picture.
    void StretchDraw(HDC hdc, const RECT& dest) const { StretchDraw(hdc, dest, m_bitmap.Bounds()); }

    /// A copy of another size with the same colour key; null for a size without area.
    std::unique_ptr<ZQCImage> Scale(int width, int height) const;

    /// Resamples in place with the filter of the resample mode, to at least one pixel each way.
    void Resize(int width, int height);

    /// Leaves the transformed picture in the transform's output.
    void ApplyTransform(ZQCTransform& transform) const;

private:
    bool Decode(ByteView file);
    bool PaintTransparentPixels(COLORREF color);

    Bitmap m_bitmap;
    COLORREF m_colorKey = kNoColor;
    ResampleMode m_resampleMode = ResampleMode::Nearest;
    bool m_dibForm = false;
    bool m_keepAlpha = false;
};

/// Null when the picture does not load.
std::unique_ptr<ZQCImage> CreateImageFromFile(std::u16string_view path, COLORREF colorKey = kNoColor);
std::unique_ptr<ZQCImage> CreateImageFromBuffer(ByteView file, COLORREF colorKey = kNoColor);

// These scale a picture in place and in proportion. One that cannot be scaled stays as it is.

/// Its longer side becomes `size`.
void ScaleImageToFit(ZQCImage& image, int size);

/// It becomes as large as fits into the box.
void ScaleImageToBox(ZQCImage& image, int width, int height);

void ScaleImageByUnit(ZQCImage& image, int factor);

/// A copy in proportion that is `height` high; null when it cannot be made.
std::unique_ptr<ZQCImage> ScaleImageToHeight(const ZQCImage& image, int height);
