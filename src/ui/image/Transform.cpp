/*
 * Renders a picture by way of a table of source indexes: Render sizes the output from CalcCorners,
 * takes a matching table from the cache or has the subclass build one, and Blend mixes the pixels
 * onto black.
 */
#include "ui/image/Transform.h"

#include "platform/gdi/Blend.h"
#include "platform/gdi/Picture.h"
#include "ui/image/MapTable.h"

void ZQCTransform::Render(const Bitmap& source)
{
    // Set first, because CalcCorners and the cache lookup both depend on the source size.
    m_params.source = source.Size();
    const RECT area = CalcCorners();
    m_outputRect = ExtendForReflection(area);
    const bool tooLarge = int64_t{m_outputRect.Width()} * m_outputRect.Height() > kMaxPicturePixels;
    m_output = tooLarge ? Bitmap() : Bitmap(m_outputRect.Size());
    if (m_output.IsEmpty()) return;

    ZQCMapTableCache& cache = ZQCMapTableCache::GetInstance();
    if (const ZQCMapTable* cached = cache.Find(*this)) return Blend(*cached, source);

    ZQCMapTable table(*this, m_output.Size());
    BuildTable(table, area);
    Blend(table, source);
    // The table is moved away here, so this has to come after Blend.
    if (m_useCache) cache.Insert(std::move(table));
}

bool ZQCTransform::SameParams(const ZQCTransform& other) const
{
    return m_params.source == other.m_params.source && m_params.reflection == other.m_params.reflection;
}

RECT ZQCTransform::ExtendForReflection(RECT area) const
{
    // A height of 100 and a length of 0.5 give 150.
    if (m_params.reflection.enabled)
        area.bottom =
            area.top + static_cast<int>((m_params.reflection.length + 1) * static_cast<float>(area.Height()));
    return area;
}

void ZQCTransform::Blend(const ZQCMapTable& table, const Bitmap& source)
{
    const std::span<const Pixel> pixels = source.Pixels();
    // An entry that was never set has index 0 and alpha 0, which leaves black.
    std::ranges::transform(table.GetEntries(), m_output.Pixels().begin(), [&](ZQCMapTable::Entry entry) {
        return BlendPixel(ToPixel(kBlack), pixels[entry.source], entry.alpha);
    });
}
