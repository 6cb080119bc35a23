/*
 * Takes the whole list of matches at the start, then moves them out one by one until none is left.
 */
#include "foundation/files/FindFile.h"

std::optional<FileInfo> ZQCFindFile::FindFirst(std::u16string_view pattern)
{
    Close();
    m_entries = FindFiles(pattern);
    return FindNext();
}

std::optional<FileInfo> ZQCFindFile::FindNext()
{
    if (m_next == m_entries.size()) return std::nullopt;
    return std::move(m_entries[m_next++]);
}

void ZQCFindFile::Close()
{
    m_entries.clear();
    m_next = 0;
}
