/*
 * Keeps a view's visited frames as entries of one vector, with an index for the current one.
 * Accessors that take an index check it with Has first, so one outside the list gives null, 0 or
 * no change. RemoveAt and Release first bring the list into its new state and then pass the old
 * frame to ZQCWindowMgr::Discard.
 */
#include "browser/PageList.h"

#include "layout/Frame.h"
#include "shell/WindowMgr.h"

#include <iterator>
#include <utility>

ZQCPageList::ZQCPageList() = default;

ZQCPageList::~ZQCPageList() = default;

bool ZQCPageList::SetCurIndex(int index)
{
    if (!Has(index)) return false;
    m_nCurIndex = index;
    return true;
}

ZQCFrame* ZQCPageList::GetAt(int index) const
{
    return Has(index) ? m_vecPages[index].frame.get() : nullptr;
}

int ZQCPageList::FindHomeFrame() const
{
    for (int index = 0; index < GetCount(); ++index) {
        if (m_vecPages[index].frame->m_fHomePage) return index;
    }
    return kNoPage;
}

int ZQCPageList::InsertAfterCurrent(std::unique_ptr<ZQCFrame> frame)
{
    if (!frame) return kNoPage;
    RemoveAfterCurrent();
    // The pages ahead are gone, so in a full list the current page is the seventh. With the start
    // page in front, index 1 goes, otherwise index 0; the new frame then lands at index 6.
    if (GetCount() >= kMaxPages) RemoveAt(m_vecPages.front().frame->m_fHomePage ? 1 : 0);

    m_nCurIndex = GetCount();
    m_vecPages.push_back({std::move(frame)});
    return m_nCurIndex;
}

void ZQCPageList::RemoveAt(int index, bool deleteRest)
{
    // Also stops the kNoPage of RemoveHomeFrame without a start page, and the index past the end
    // of RemoveAfterCurrent on the last page.
    if (!Has(index)) return;
    const auto first = m_vecPages.begin() + index;
    const auto last = deleteRest ? m_vecPages.end() : first + 1;
    std::vector<Entry> removed(std::make_move_iterator(first), std::make_move_iterator(last));
    m_vecPages.erase(first, last);
    // With page 3 current, removing 1 or 3 makes 2 current, and dropping everything from 2 on
    // makes 1 current. The index never falls below 0.
    if (m_nCurIndex >= index) m_nCurIndex = std::max(0, deleteRest ? index - 1 : m_nCurIndex - 1);

    // Only now: a frame that is told of its removal may ask the page for the current one.
    for (Entry& entry : removed)
        ZQCWindowMgr::Discard(std::move(entry.frame));
}

void ZQCPageList::Release(int index, std::unique_ptr<ZQCFrame> standIn, KeptPlace place)
{
    if (!Has(index) || !standIn) return;
    Entry& entry = m_vecPages[index];
    std::unique_ptr<ZQCFrame> built = std::exchange(entry.frame, std::move(standIn));
    entry.released = std::move(place);
    // What still waited was meant for the old tree; the released place takes over from it.
    entry.pending.reset();
    ZQCWindowMgr::Discard(std::move(built));
}

KeptPlace* ZQCPageList::GetReleased(int index)
{
    return Has(index) && m_vecPages[index].released ? &*m_vecPages[index].released : nullptr;
}

void ZQCPageList::EndRelease(int index)
{
    if (Has(index)) m_vecPages[index].released.reset();
}

KeptPlace* ZQCPageList::GetPending(int index)
{
    return Has(index) && m_vecPages[index].pending ? &*m_vecPages[index].pending : nullptr;
}

void ZQCPageList::SetPending(int index, std::optional<KeptPlace> place)
{
    if (Has(index)) m_vecPages[index].pending = std::move(place);
}

uint64_t ZQCPageList::GetShownAt(int index) const
{
    return Has(index) ? m_vecPages[index].shownAt : 0;
}

void ZQCPageList::SetShownAt(int index, uint64_t tick)
{
    if (Has(index)) m_vecPages[index].shownAt = tick;
}
