/*
 * Keeps a block's paragraphs in child order and finds them by binary search, either by child index
 * or by vertical band. Since paragraphs may overlap, the band search relies on the running maximum
 * of the bottoms, which never falls from one entry to the next. Each entry's reach builds on the
 * one before, so a change must refresh it and then the later ones in ascending order.
 */
#include "layout/ParagraphList.h"

int ParagraphList::GetWidth() const
{
    int width = 0;
    for (const Entry& entry : m_entries)
        width = std::max(width, entry.paragraph.width);
    return width;
}

std::optional<int> ParagraphList::Find(int child) const
{
    if (child < 0 || child >= GetChildCount()) return std::nullopt;
    const auto found = std::ranges::partition_point(
        m_entries, [child](const Entry& entry) { return entry.paragraph.children.end <= child; });
    return static_cast<int>(found - m_entries.begin());
}

ChildRange ParagraphList::GetChildrenBetween(int top, int bottom) const
{
    const auto first =
        std::ranges::partition_point(m_entries, [&](const Entry& entry) { return entry.Reach() < top; });
    // No top lies above reachBefore - m_overlap. With an overlap of 10 and a bottom of 100,
    // entries count while reachBefore is at most 110.
    const auto end = std::partition_point(
        first, m_entries.end(), [&](const Entry& entry) { return entry.reachBefore - m_overlap <= bottom; });
    if (first == end) return {};
    return {first->paragraph.children.begin, std::prev(end)->paragraph.children.end};
}

void ParagraphList::Append(const Paragraph& paragraph, std::optional<OpenLine> openLine)
{
    if (!IsEmpty()) m_entries.back().openLine.reset();
    m_entries.push_back({paragraph, 0, std::move(openLine)});
    UpdateReach(Count(m_entries) - 1);
}

std::optional<OpenParagraph> ParagraphList::ReopenLast()
{
    // The list must not be empty.
    std::optional<OpenParagraph> reopened;
    if (Entry& last = m_entries.back(); last.openLine)
        reopened = OpenParagraph{last.paragraph, std::move(*last.openLine)};
    m_entries.pop_back();
    return reopened;
}

int ParagraphList::Replace(int index, const Paragraph& paragraph)
{
    const int distance = paragraph.endY - m_entries[index].paragraph.endY;
    m_entries[index] = {paragraph};
    UpdateReach(index);
    // Needed even for a distance of 0, because a changed bottom alters the reach of later entries.
    ShiftFrom(index + 1, distance);
    return distance;
}

void ParagraphList::Clear()
{
    m_entries.clear();
    m_overlap = 0;
}

void ParagraphList::ShiftFrom(int first, int distance)
{
    for (int index = first; index < Count(m_entries); ++index) {
        Paragraph& paragraph = m_entries[index].paragraph;
        paragraph.startY += distance;
        paragraph.endY += distance;
        paragraph.top += distance;
        paragraph.bottom += distance;
        paragraph.lastBottom += distance;
        UpdateReach(index);
    }
}

void ParagraphList::UpdateReach(int index)
{
    Entry& entry = m_entries[index];
    entry.reachBefore = index == 0 ? entry.paragraph.top : m_entries[index - 1].Reach();
    // Never shrinks before Clear; too large a value only widens the range that GetChildrenBetween
    // gives.
    m_overlap = std::max(m_overlap, entry.reachBefore - entry.paragraph.top);
}
