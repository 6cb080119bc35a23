/*
 * Works backwards from the output: for each output column, Unproject finds the picture column seen
 * there, and Remoteness gives the one scale that holds for that whole column. CalcCorners fixes
 * the area first; BuildTable then walks its columns through MapColumn, which hands the indexes it
 * drew to MapReflection.
 */
#include "ui/image/Perspective.h"

#include "ui/image/MapTable.h"

#include <cmath>
#include <numbers>

namespace {

/// Cuts off the fraction. What is at infinity, or nowhere, lands beyond any picture.
int Truncate(double value)
{
    // std::clamp passes NaN through, and casting that to int is undefined. The limit leaves room
    // to add an ordinary pivot without overflow.
    constexpr double kFarAway = 1 << 28;
    return static_cast<int>(std::isnan(value) ? kFarAway : std::clamp(value, -kFarAway, kFarAway));
}

double ToRadians(double degrees)
{
    return degrees / 180 * std::numbers::pi;
}

} // namespace

ZQCPerspective::ZQCPerspective(const View& view)
    : m_view(view), m_sine(std::sin(ToRadians(view.angle))), m_cosine(std::cos(ToRadians(view.angle)))
{
}

bool ZQCPerspective::SameParams(const ZQCTransform& other) const
{
    const auto* perspective = dynamic_cast<const ZQCPerspective*>(&other);
    return perspective && perspective->m_view == m_view && ZQCTransform::SameParams(other);
}

std::unique_ptr<ZQCTransform> ZQCPerspective::Clone() const
{
    auto clone = std::make_unique<ZQCPerspective>(m_view);
    CopyParams(*clone);
    return clone;
}

double ZQCPerspective::Remoteness(double x) const
{
    return 1 - (x * m_sine + m_view.depth) / m_view.distance;
}

double ZQCPerspective::Unproject(int x) const
{
    // Solves seen = x * cosine / Remoteness(x) for x. With an angle of 0 and a depth of half the
    // distance, Remoteness(0) is 0.5, so output column 40 shows picture column 20: twice the size.
    return x * Remoteness(0) / (m_cosine + x * m_sine / m_view.distance);
}

RECT ZQCPerspective::CalcCorners() const
{
    const POINT pivot = m_view.pivot;
    const RECT picture = RECT::At(-pivot.x, -pivot.y, GetParams().source.cx, GetParams().source.cy);
    if (m_view.distance <= 0 || picture.IsEmpty()) return {};

    const double left = Remoteness(picture.left);
    const double right = Remoteness(picture.right);
    // An edge level with the eye or behind it has no projection. The empty rectangle makes Render
    // stop with an empty output.
    if (left <= 0 || right <= 0) return {};

    // Beyond 90 degrees the left edge appears on the right, hence minmax.
    const auto [minX, maxX] = std::minmax({picture.left * m_cosine / left, picture.right * m_cosine / right});
    const auto [minY, maxY] =
        std::minmax({picture.top / left, picture.top / right, picture.bottom / left, picture.bottom / right});
    return RECT::At(Truncate(minX + pivot.x), Truncate(minY + pivot.y), Truncate(maxX - minX),
                    Truncate(maxY - minY));
}

void ZQCPerspective::BuildTable(ZQCMapTable& table, const RECT& area) const
{
    for (int column = 1; column < area.Width(); ++column)
        MapColumn(table, area, column);
}

void ZQCPerspective::MapColumn(ZQCMapTable& table, const RECT& area, int column) const
{
    const Params& params = GetParams();
    const double x = Unproject(area.left - m_view.pivot.x + column);
    const int sourceX = Truncate(x) + m_view.pivot.x;
    if (sourceX < 0 || sourceX >= params.source.cx) return;

    const double remoteness = Remoteness(x);
    std::vector<uint32_t> drawn;
    POINT foot{column + params.destOffset.x, 0};
    for (int row = 1; row < area.Height(); ++row) {
        const int sourceY = Truncate(remoteness * (area.top - m_view.pivot.y + row)) + m_view.pivot.y;
        // Source rows never decrease as the output row grows, so nothing further down can be
        // inside.
        if (sourceY >= params.source.cy) break;
        if (sourceY < 0) continue;

        drawn.push_back(sourceY * params.source.cx + sourceX);
        foot.y = row + params.destOffset.y;
        table.Set(foot.x, foot.y, {drawn.back(), params.alpha});
    }
    if (params.reflection.enabled) MapReflection(table, foot, drawn);
}

/// Mirrors a column about `foot`, the lowest of the pixels `drawn`.
void ZQCPerspective::MapReflection(ZQCMapTable& table, POINT foot, std::span<const uint32_t> drawn) const
{
    const ZQCReflection& reflection = GetParams().reflection;
    const int last = Count(drawn) - 1;
    const int length = Truncate(static_cast<float>(last) * reflection.length);
    // With 101 pixels drawn and a reflection length of 0.5, last is 100 and length 50; a start
    // alpha of 150 fades from 147 at step 1 to 3 at step 49. An empty column has a last of -1 and
    // is skipped.
    for (int step = 1; step < length && step <= last; ++step) {
        const auto alpha =
            static_cast<uint8_t>(Truncate(double{reflection.startAlpha} * (length - step) / length));
        table.Set(foot.x, foot.y + step, {drawn[last - step], alpha});
    }
}
