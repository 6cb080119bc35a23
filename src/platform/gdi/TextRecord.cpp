/*
 * Keeps a list of drawn texts, each with its full box and the region of it that still shows. Add
 * and AddFrom put texts in, Cover takes painted-over area away from them, and GetVisible reports
 * what is left. Drawing order is the order of the list, and no entry stays in it with an empty
 * visible region.
 */
#include "platform/gdi/TextRecord.h"

#include <atomic>

namespace {

/// A text of which less than one part in this many shows, by height, cannot be read.
constexpr int kSliverFraction = 3;

std::atomic<bool> g_enabled = false;

RECT LargestRect(const Region& region)
{
    // The maximum of an empty range is undefined, so the region needs at least one rectangle; Add
    // and Cover see to that.
    return std::ranges::max(region.Rects(), {},
                            [](const RECT& rect) { return rect.Width() * rect.Height(); });
}

} // namespace

void TextRecord::Enable()
{
    g_enabled = true;
}

bool TextRecord::IsEnabled()
{
    return g_enabled.load(std::memory_order_relaxed);
}

std::vector<VisibleText> TextRecord::GetVisible() const
{
    std::vector<VisibleText> texts;
    for (const Entry& entry : m_entries) {
        const RECT rect = LargestRect(entry.visible);
        // With a box 30 high, a part 10 high is kept (10 * 3 >= 30) and one 9 high is left out.
        if (rect.Height() * kSliverFraction >= entry.box.Height()) texts.push_back({rect, entry.text});
    }
    return texts;
}

void TextRecord::Add(std::u16string_view text, const RECT& box, const Region& clip)
{
    Region visible(box);
    visible.Intersect(clip);
    if (visible.IsEmpty()) return;

    // A text that is painted piece by piece, as while scrolling, is still one text.
    const auto same = std::ranges::find_if(
        m_entries, [&](const Entry& entry) { return entry.box == box && entry.text == text; });
    // The joined entry goes to the end, as the text was just drawn on top.
    if (same != m_entries.end()) {
        visible.Unite(same->visible);
        m_entries.erase(same);
    }
    m_entries.push_back({std::u16string(text), box, std::move(visible)});
}

void TextRecord::AddFrom(const TextRecord& source, POINT shift, const Region& area)
{
    // Add changes m_entries, so the source has to be another record than this one.
    for (const Entry& entry : source.m_entries) {
        const RECT box = entry.box.Offset(shift.x, shift.y);
        if (!area.Intersects(box)) continue;

        Region visible = entry.visible;
        visible.Offset(shift.x, shift.y);
        visible.Intersect(area);
        Add(entry.text, box, visible);
    }
}

void TextRecord::Cover(const Region& area)
{
    Cover(area, [](POINT) { return true; });
}

void TextRecord::Cover(const Region& area, const std::function<bool(POINT)>& isOpaqueAt)
{
    const RECT bounds = area.Bounds();
    for (Entry& entry : m_entries) {
        const RECT overlap = entry.box.Intersection(bounds);
        // One opaque point decides for the whole text: it then loses all of the area, holes
        // included.
        if (!overlap.IsEmpty() && isOpaqueAt(overlap.Centre())) entry.visible.Subtract(area);
    }
    std::erase_if(m_entries, [](const Entry& entry) { return entry.visible.IsEmpty(); });
}
