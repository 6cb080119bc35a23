#pragma once

#include "ui/image/Transform.h"

#include <list>

/// Which source pixel each pixel of a transform's output shows.
class ZQCMapTable {
public:
    struct Entry {
        uint32_t source = 0; ///< An index into the source's pixels.
        uint8_t alpha = 0;   ///< 0 where nothing is drawn.
    };

    ZQCMapTable(const ZQCTransform& transform, SIZE size);

    bool IsFor(const ZQCTransform& transform) const { return m_transform->SameParams(transform); }

    /// A place outside the output is passed over.
    void Set(int x, int y, Entry entry);

    /// In the order of the output's pixels.
    std::span<const Entry> GetEntries() const { return m_entries; }

private:
    std::unique_ptr<ZQCTransform> m_transform;
    RECT m_bounds;
    std::vector<Entry> m_entries;
};

/// The tables that transforms asked to keep.
class ZQCMapTableCache {
public:
    static ZQCMapTableCache& GetInstance();

    void Insert(ZQCMapTable table) { m_tables.push_back(std::move(table)); }
    const ZQCMapTable* Find(const ZQCTransform& transform) const;
    void Clear() { m_tables.clear(); }

private:
    std::list<ZQCMapTable> m_tables;
};
