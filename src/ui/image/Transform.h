#pragma once

#include "platform/gdi/Bitmap.h"

class ZQCMapTable;

/// The fading mirror image below a transformed picture.
struct ZQCReflection {
    bool enabled = false;
    float length = 0.5F;       ///< As a fraction of the picture's height.
    float startAlpha = 150.0F; ///< Its opacity next to the picture, out of 255.

    bool operator==(const ZQCReflection&) const = default;
};

/// Moves the pixels of a picture to new places on black. Set the parameters, hand the transform to
/// ZQCImage::ApplyTransform and draw GetOutput. UI thread only.
class ZQCTransform {
public:
    virtual ~ZQCTransform() = default;

    void SetReflection(const ZQCReflection& reflection) { m_params.reflection = reflection; }
    void SetAlpha(uint8_t alpha) { m_params.alpha = alpha; }
    void SetDestOffset(int x, int y) { m_params.destOffset = {x, y}; }

    /// Keeps the mapping for later transforms with the same parameters, until the program ends.
    void SetUseCache(bool useCache) { m_useCache = useCache; }

    void Render(const Bitmap& source);

    /// Empty when the parameters give no picture.
    const Bitmap& GetOutput() const { return m_output; }

    /// Where the output lies in the coordinates of the source, with the mirror image.
    const RECT& GetOutputRect() const { return m_outputRect; }

    /// Whether both map pixels alike. The alpha and the offset do not count.
    virtual bool SameParams(const ZQCTransform& other) const;

    /// A transform with the same parameters and no output.
    virtual std::unique_ptr<ZQCTransform> Clone() const = 0;

protected:
    struct Params {
        SIZE source;
        ZQCReflection reflection;
        POINT destOffset;
        uint8_t alpha = 255;
    };

    const Params& GetParams() const { return m_params; }
    void CopyParams(ZQCTransform& target) const { target.m_params = m_params; }

    /// The rectangle around the transformed picture, in the coordinates of the source.
    virtual RECT CalcCorners() const = 0;

    /// Maps each pixel of `area`, which is what CalcCorners gave, and those of the mirror image.
    virtual void BuildTable(ZQCMapTable& table, const RECT& area) const = 0;

private:
    RECT ExtendForReflection(RECT area) const;
    void Blend(const ZQCMapTable& table, const Bitmap& source);

    Params m_params;
    bool m_useCache = false;
    RECT m_outputRect;
    Bitmap m_output;
};
