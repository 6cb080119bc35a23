/*
 * Keeps a run's occurrences of a text and walks through them one run at a time. The caller hands
 * the same `current` and `first` from run to run. Both point into the runs' lists, so they must
 * not be used after the next search or SetText, which clear those.
 */
#include "controls/text/CtrlTextEx.h"
#include "foundation/Text.h"

namespace {

/// The walk of GetNextLink and GetPrevLink through one run's matches, in the order of the iterators.
template <typename Iterator>
ZQCTextMatch* StepThrough(Iterator begin, Iterator end, ZQCTextMatch*& current, ZQCTextMatch*& first)
{
    if (begin == end) return nullptr;
    if (!first) first = &*begin;
    if (current && current->m_pRun != begin->m_pRun) return &*begin;

    auto match = std::find_if(begin, end, [&](const ZQCTextMatch& candidate) {
        return current ? &candidate == current : candidate.m_fCurrent;
    });
    if (match == end) return nullptr;
    current = &*match;
    // Null here sends the walk on; with `current` set, the next run that has matches answers with
    // the first it meets.
    return ++match == end ? nullptr : &*match;
}

} // namespace

int ZQCCtrlTextEx::FindText(std::u16string_view text, ZQCTextMatch*& first)
{
    ClearMatches();
    if (text.empty()) return 0;

    Range rest = Whole();
    while (true) {
        const size_t offset = WcsStrNoCase(TextOf(rest), text);
        if (offset == std::u16string_view::npos) break;
        const int start = rest.start + static_cast<int>(offset);
        // Searching "aaaa" for "aa" gives 0-2 and 2-4.
        rest.start = start + Count(text);
        m_vecMatches.push_back({.m_pRun = this, .m_nStart = start, .m_nEnd = rest.start});
    }

    // Taken only now that the list is complete, as push_back may move its elements.
    if (!first && !m_vecMatches.empty() && !IsHidden()) first = &m_vecMatches.front();
    return Count(m_vecMatches);
}

ZQCTextMatch* ZQCCtrlTextEx::GetNextLink(ZQCTextMatch*& current, ZQCTextMatch*& first)
{
    return StepThrough(m_vecMatches.begin(), m_vecMatches.end(), current, first);
}

ZQCTextMatch* ZQCCtrlTextEx::GetPrevLink(ZQCTextMatch*& current, ZQCTextMatch*& first)
{
    return StepThrough(m_vecMatches.rbegin(), m_vecMatches.rend(), current, first);
}
