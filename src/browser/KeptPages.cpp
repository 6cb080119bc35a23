#include "browser/KeptPages.h"

#include "browser/GeneralPage.h"
#include "platform/kernel/Debug.h"
#include "ui/LayoutLock.h"

#include <algorithm>

namespace {

struct KeptPage {
    ZQCGeneralPage* page;
    int index;
    size_t bytes;
    uint64_t shownAt;
    bool isCurrent; ///< Its window shows it, from behind another.
};

/// Every built page that is not shown, with what it takes.
std::vector<KeptPage> CollectKeptPages(const std::vector<ZQCGeneralPage*>& pages)
{
    std::vector<KeptPage> kept;
    for (ZQCGeneralPage* page : pages) {
        for (int index = 0; index < page->GetPageCount(); ++index) {
            if (page->IsPageShown(index) || page->IsPageReleased(index)) continue;
            kept.push_back({page, index, page->GetPageBytes(index), page->GetShownAt(index),
                            index == page->GetCurIndex()});
        }
    }
    return kept;
}

size_t SumBytes(const std::vector<KeptPage>& kept)
{
    size_t total = 0;
    for (const KeptPage& page : kept)
        total += page.bytes;
    return total;
}

} // namespace

KeptPages& KeptPages::Get()
{
    static KeptPages instance;
    return instance;
}

void KeptPages::Add(ZQCGeneralPage& page)
{
    m_vecPages.push_back(&page);
}

void KeptPages::Remove(const ZQCGeneralPage& page)
{
    std::erase(m_vecPages, &page);
}

size_t KeptPages::GetKeptBytes() const
{
    const LayoutLock lock;
    return SumBytes(CollectKeptPages(m_vecPages));
}

void KeptPages::Enforce()
{
    if (m_fEnforcing) return;
    m_fEnforcing = true;
    const LayoutLock lock;
    std::vector<KeptPage> kept = CollectKeptPages(m_vecPages);
    size_t total = SumBytes(kept);
    // The page that a window shows is what the user comes back to with it, and goes after every page kept
    // for Back, of every window.
    std::ranges::stable_sort(kept, {},
                             [](const KeptPage& page) { return std::pair(page.isCurrent, page.shownAt); });
    for (const KeptPage& page : kept) {
        if (total <= m_nBound) break;
        if (!page.page->CanReleasePage(page.index)) continue;
        DebugPrint("Let go of page %d of window %d: %d KiB of %d KiB kept\n", page.index,
                   page.page->m_nWindowIndex, static_cast<int>(page.bytes >> 10),
                   static_cast<int>(total >> 10));
        page.page->ReleasePage(page.index);
        total -= page.bytes;
    }
    m_fEnforcing = false;
}
