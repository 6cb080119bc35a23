#pragma once

#include "platform/Types.h"

class ZQCGeneralPage;

/// The pages that the views of every window keep built for Back and Forward, together under one bound.
/// Past it the pages shown longest ago let go of their built tree, to be loaded again when they are shown;
/// the current page of a window behind only once every page kept for Back has, and the current page of the
/// window in front never does. UI thread only.
///
/// What a page takes is its frame's footprint, which the objects keep up to date as they are built and
/// laid out, and its pictures.
class KeptPages {
public:
    /// Of built pages, besides the one that is shown.
    static constexpr size_t kDefaultBound = size_t{256} << 20;

    static KeptPages& Get();

    void Add(ZQCGeneralPage& page);
    void Remove(const ZQCGeneralPage& page);

    /// Orders the moments at which pages are shown.
    uint64_t NextTick() { return ++m_nTick; }

    size_t GetBound() const { return m_nBound; }
    void SetBound(size_t bytes) { m_nBound = bytes; }

    /// What the built pages that are not shown take together.
    size_t GetKeptBytes() const;
    /// Lets go of pages, those kept for Back and then those that the windows behind show, each the one shown
    /// longest ago first, until those kept are within the bound.
    void Enforce();

private:
    KeptPages() = default;

    std::vector<ZQCGeneralPage*> m_vecPages;
    size_t m_nBound = kDefaultBound;
    uint64_t m_nTick = 0;
    bool m_fEnforcing = false;
};
