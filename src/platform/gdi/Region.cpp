#include "platform/gdi/Region.h"

#include <pixman.h>

namespace {

class PixmanRegion {
public:
    explicit PixmanRegion(std::span<const RECT> rects)
    {
        std::vector<pixman_box32_t> boxes;
        boxes.reserve(rects.size());
        for (const RECT& rect : rects)
            boxes.push_back({rect.left, rect.top, rect.right, rect.bottom});
        pixman_region32_init_rects(&m_region, boxes.data(), Count(boxes));
    }

    ~PixmanRegion() { pixman_region32_fini(&m_region); }
    PixmanRegion(const PixmanRegion&) = delete;
    PixmanRegion& operator=(const PixmanRegion&) = delete;

    pixman_region32_t* Get() { return &m_region; }

    std::vector<RECT> ToRects()
    {
        int count = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(&m_region, &count);
        std::vector<RECT> rects;
        rects.reserve(count);
        for (const pixman_box32_t& box : std::span(boxes, count))
            rects.push_back({box.x1, box.y1, box.x2, box.y2});
        return rects;
    }

private:
    pixman_region32_t m_region;
};

template <typename Operation>
std::vector<RECT> Combine(std::span<const RECT> first, std::span<const RECT> second, Operation operation)
{
    PixmanRegion result(first);
    PixmanRegion other(second);
    operation(result.Get(), result.Get(), other.Get());
    return result.ToRects();
}

} // namespace

Region::Region(const RECT& rect)
{
    if (!rect.IsEmpty()) m_rects.push_back(rect);
}

bool Region::Contains(int x, int y) const
{
    return std::ranges::any_of(m_rects, [&](const RECT& rect) { return rect.Contains(x, y); });
}

bool Region::Intersects(const RECT& rect) const
{
    return std::ranges::any_of(m_rects, [&](const RECT& own) { return own.Intersects(rect); });
}

RECT Region::Bounds() const
{
    RECT bounds;
    for (const RECT& rect : m_rects)
        bounds = bounds.Union(rect);
    return bounds;
}

void Region::Unite(const Region& other)
{
    m_rects = Combine(m_rects, other.m_rects, pixman_region32_union);
}

void Region::Intersect(const Region& other)
{
    m_rects = Combine(m_rects, other.m_rects, pixman_region32_intersect);
}

void Region::Subtract(const Region& other)
{
    m_rects = Combine(m_rects, other.m_rects, pixman_region32_subtract);
}

void Region::Offset(int dx, int dy)
{
    for (RECT& rect : m_rects)
        rect = rect.Offset(dx, dy);
}
