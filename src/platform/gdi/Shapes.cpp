/*
 * Draws filled and outlined shapes into a context's bitmap, within its clip. Plain rectangles are
 * written row by row, while curves and slanted edges go through FillShape, which samples a
 * yes-or-no test of the shape and blends by the share of hits. Callers pass coordinates relative
 * to the context's origin, and ToDevice turns them into those of the bitmap. FillRect and
 * GradientFill also report their area to CoverTexts, which drawing through ChangePixels does not.
 */
#include "platform/gdi/Shapes.h"

#include "platform/gdi/Blend.h"

#include <cmath>

namespace {

/// Smooth edges come from testing this many points across and down each pixel.
constexpr int kSamples = 4;

/// A place on the plane, on which the middles of pixels have whole coordinates.
struct Spot {
    double x;
    double y;
};

/// Calls `change` with each pixel of `rect` that may be drawn on, and its place counted from the origin.
template <typename Change>
void ChangePixels(HDC hdc, const RECT& rect, const Change& change)
{
    // The clipped parts are in the bitmap's coordinates, so the origin is taken off again to give
    // `change` a place in the caller's.
    const POINT origin = hdc->GetState().origin;
    hdc->ForEachClipped(hdc->ToDevice(rect), [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            Pixel* row = hdc->GetTarget()->Row(y);
            for (int x = part.left; x < part.right; ++x)
                change(row[x], POINT{x - origin.x, y - origin.y});
        }
    });
}

/// Fills the shape, within `bounds`, of the spots for which `contains` holds.
template <typename Contains>
void FillShape(HDC hdc, const RECT& bounds, COLORREF color, const Contains& contains)
{
    if (color == kNoColor) return;

    // The samples lie evenly around the pixel's middle, at -0.375, -0.125, 0.125 and 0.375. With 8
    // hits of 16 the colour is blended at half of kOpaque, and with 16 at all of it.
    const auto offset = [](int sample) { return (sample + 0.5) / kSamples - 0.5; };
    ChangePixels(hdc, bounds, [&](Pixel& pixel, POINT at) {
        uint32_t hits = 0;
        for (int row = 0; row < kSamples; ++row) {
            for (int column = 0; column < kSamples; ++column)
                hits += contains(Spot{at.x + offset(column), at.y + offset(row)});
        }
        if (hits > 0) pixel = BlendPixel(pixel, ToPixel(color), hits * kOpaque / (kSamples * kSamples));
    });
}

// Each point counts as a whole pixel, so points on one level line still have bounds of some
// height. With points at x = 2 and x = 5 the right edge is 6, as it is exclusive.
RECT BoundsOf(std::span<const POINT> points)
{
    RECT bounds;
    for (const POINT point : points)
        bounds = bounds.Union(RECT::At(point.x, point.y, 1, 1));
    return bounds;
}

// The nearest place is kept between the two ends, which makes the ends of a thick line round. From
// (0, 0) to (4, 0), the spot (6, 0) projects to 1.5, is held at 1 and is 2 away. A line without
// length is treated as a point.
double DistanceToLine(Spot spot, POINT from, POINT to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double squaredLength = dx * dx + dy * dy;
    const double projection = (spot.x - from.x) * dx + (spot.y - from.y) * dy;
    const double along = squaredLength > 0 ? std::clamp(projection / squaredLength, 0.0, 1.0) : 0;
    return std::hypot(from.x + along * dx - spot.x, from.y + along * dy - spot.y);
}

/// A spot is inside when a ray from it crosses the outline an odd number of times.
bool IsInside(Spot spot, std::span<const POINT> corners)
{
    // Starting from the last corner closes the shape. There must be at least one corner, which
    // Polygon ensures.
    bool inside = false;
    POINT from = corners.back();
    for (const POINT to : corners) {
        // One strict and the same comparison for both ends counts a corner shared by two edges
        // once. It also passes over level edges, for which the division below would be by zero.
        const bool spansRay = (from.y > spot.y) != (to.y > spot.y);
        if (spansRay && spot.x < from.x + (spot.y - from.y) * (to.x - from.x) / (to.y - from.y))
            inside = !inside;
        from = to;
    }
    return inside;
}

/// Smooth lines from each point to the next.
void Polyline(HDC hdc, std::span<const POINT> points, const Pen& pen)
{
    // A pen of even width runs between pixels, or its level and upright lines would blur.
    const double shift = pen.width % 2 == 0 ? 0.5 : 0;
    // At y = 10, a pen of width 2 covers spots from 8.5 to 10.5, which are exactly the pixel rows
    // 9 and 10. The bounds grow by the full width to hold both half the pen and this shift. All
    // lines are tested as one shape, so a joint is not blended twice.
    FillShape(hdc, BoundsOf(points).Inflated(pen.width, pen.width), pen.color, [&](Spot spot) {
        const auto isUnderPen = [&](POINT from, POINT to) {
            return DistanceToLine({spot.x + shift, spot.y + shift}, from, to) <= pen.width / 2.0;
        };
        return std::ranges::adjacent_find(points, isUnderPen) != points.end();
    });
}

} // namespace

void FillRect(HDC hdc, const RECT& rect, COLORREF color)
{
    if (color == kNoColor) return;

    const RECT area = hdc->ToDevice(rect);
    hdc->ForEachClipped(area, [&](const RECT& part) {
        Bitmap& target = *hdc->GetTarget();
        const std::span first(target.Row(part.top) + part.left, part.Width());
        std::ranges::fill(first, ToPixel(color));
        for (int y = part.top + 1; y < part.bottom; ++y)
            std::ranges::copy(first, target.Row(y) + part.left);
    });
    hdc->CoverTexts(area);
}

void BlendRect(HDC hdc, const RECT& rect, COLORREF color, uint8_t opacity)
{
    if (color == kNoColor) return;
    if (opacity == kOpaque) return FillRect(hdc, rect, color);

    ChangePixels(hdc, rect, [&](Pixel& pixel, POINT) { pixel = BlendPixel(pixel, ToPixel(color), opacity); });
}

void GradientFill(HDC hdc, const RECT& rect, COLORREF first, COLORREF second, GradientDirection direction)
{
    const RECT area = hdc->ToDevice(rect);
    // Steps count from the whole area and not from the clipped part, so a partial paint gets the
    // same shades as a full one. The first pixel has the first colour and the last the second; the
    // maximum avoids dividing by zero when there is just one.
    const auto shade = [&](int64_t step, int steps) {
        return BlendPixel(ToPixel(first), ToPixel(second), step * kOpaque / std::max(steps - 1, 1));
    };

    hdc->ForEachClipped(area, [&](const RECT& part) {
        const auto row = [&](int y) { return hdc->GetTarget()->Row(y) + part.left; };
        if (direction == GradientDirection::Vertical) {
            for (int y = part.top; y < part.bottom; ++y)
                std::fill_n(row(y), part.Width(), shade(y - area.top, area.Height()));
            return;
        }
        for (int x = 0; x < part.Width(); ++x)
            row(part.top)[x] = shade(part.left + x - area.left, area.Width());
        for (int y = part.top + 1; y < part.bottom; ++y)
            std::copy_n(row(part.top), part.Width(), row(y));
    });
    hdc->CoverTexts(area);
}

void Rectangle(HDC hdc, const RECT& rect, const Pen& pen, COLORREF fill)
{
    if (pen.color == kNoColor) return FillRect(hdc, rect, fill);

    // A pen thicker than the rectangle could push a strip past the opposite edge, so the clip
    // holds it in.
    const ClipScope clip(hdc, rect);
    const RECT inner = rect.Inflated(-pen.width, -pen.width);
    FillRect(hdc, inner, fill);
    FillRect(hdc, {rect.left, rect.top, rect.right, inner.top}, pen.color);
    FillRect(hdc, {rect.left, inner.bottom, rect.right, rect.bottom}, pen.color);
    FillRect(hdc, {rect.left, inner.top, inner.left, inner.bottom}, pen.color);
    FillRect(hdc, {inner.right, inner.top, rect.right, inner.bottom}, pen.color);
}

void RoundRect(HDC hdc, const RECT& rect, int corner, COLORREF fill)
{
    if (rect.IsEmpty()) return;

    // Halving after the clamp keeps the core from turning inside out, which the clamps below rely
    // on. A 20 by 6 rectangle with a corner of 10 gets 6 / 2 = 3.
    const int radius = std::clamp(corner, 0, std::min(rect.Width(), rect.Height())) / 2;
    const RECT core = rect.Inflated(-radius, -radius);
    FillRect(hdc, {core.left, rect.top, core.right, rect.bottom}, fill);
    FillRect(hdc, {rect.left, core.top, core.left, core.bottom}, fill);
    FillRect(hdc, {core.right, core.top, rect.right, core.bottom}, fill);

    // Pixel middles have whole coordinates, so the core's pixels reach from left - 0.5 to right -
    // 0.5.
    const auto isNearCore = [&](Spot spot) {
        const double dx = spot.x - std::clamp(spot.x, core.left - 0.5, core.right - 0.5);
        const double dy = spot.y - std::clamp(spot.y, core.top - 0.5, core.bottom - 0.5);
        return dx * dx + dy * dy <= radius * radius;
    };
    for (const int top : {rect.top, core.bottom}) {
        for (const int left : {rect.left, core.right})
            FillShape(hdc, RECT::At(left, top, radius, radius), fill, isNearCore);
    }
}

void Polygon(HDC hdc, std::span<const POINT> points, const Pen& pen, COLORREF fill)
{
    if (points.empty()) return;

    FillShape(hdc, BoundsOf(points), fill, [&](Spot spot) { return IsInside(spot, points); });

    std::vector<POINT> outline(points.begin(), points.end());
    // Repeating the first point closes the outline. It also gives a single point a line of no
    // length, drawn as a dot.
    outline.push_back(points.front());
    Polyline(hdc, outline, pen);
}

void DrawFocusRect(HDC hdc, const RECT& rect)
{
    if (rect.IsEmpty()) return;

    // The region splits the frame into rectangles that do not overlap. A pixel inverted twice
    // would be back to what it was, which is also how a second call at the same place removes the
    // frame.
    Region edge(rect);
    edge.Subtract(rect.Inflated(-1, -1));
    for (const RECT& side : edge.Rects()) {
        ChangePixels(hdc, side, [](Pixel& pixel, POINT at) {
            if ((at.x + at.y) % 2 == 0) pixel ^= kColorMask;
        });
    }
}
