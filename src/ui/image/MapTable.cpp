/*
 * Stores, for each output pixel, the source pixel and opacity to draw, and finds a kept table
 * again by comparing transform parameters.
 */
#include "ui/image/MapTable.h"

// The clone lets the table answer IsFor after the original has changed or gone.
ZQCMapTable::ZQCMapTable(const ZQCTransform& transform, SIZE size)
    : m_transform(transform.Clone()),
      m_bounds{0, 0, size.cx, size.cy},
      m_entries(static_cast<size_t>(size.cx) * size.cy)
{
}

void ZQCMapTable::Set(int x, int y, Entry entry)
{
    if (m_bounds.Contains(x, y)) m_entries[y * m_bounds.Width() + x] = entry;
}

ZQCMapTableCache& ZQCMapTableCache::GetInstance()
{
    static ZQCMapTableCache cache;
    return cache;
}

const ZQCMapTable* ZQCMapTableCache::Find(const ZQCTransform& transform) const
{
    const auto found =
        std::ranges::find_if(m_tables, [&](const ZQCMapTable& table) { return table.IsFor(transform); });
    return found != m_tables.end() ? &*found : nullptr;
}
