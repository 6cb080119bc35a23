/*
 * Reads one folder at a time and keeps an index into its entries. Read replaces the list and
 * SetCurrent clamps the index, so it is valid unless the list is empty.
 */
#include "platform/system/FolderList.h"

#include <functional>

void FolderList::Read(std::u16string folder)
{
    m_folder = std::move(folder);
    m_entries = FindFiles(m_folder + u"*.*");
    std::stable_partition(m_entries.begin(), m_entries.end(), std::mem_fn(&FileInfo::isDirectory));
    if (!IsRoot()) m_entries.insert(m_entries.begin(), {.name = std::u16string(kUp), .isDirectory = true});
    // Passes over the way up; in an empty folder the index falls back to it.
    SetCurrent(IsRoot() ? 0 : 1);
}

void FolderList::SetCurrent(int index)
{
    m_current = std::max(0, std::min(index, Count(m_entries) - 1));
}

std::optional<std::u16string> FolderList::GetCurrentFile() const
{
    if (m_entries.empty() || m_entries[m_current].isDirectory) return std::nullopt;
    return m_folder + m_entries[m_current].name;
}

void FolderList::Enter()
{
    if (m_entries.empty() || !m_entries[m_current].isDirectory) return;

    if (m_entries[m_current].name == kUp)
        Leave();
    else
        Read(m_folder + m_entries[m_current].name + u'\\');
}

bool FolderList::Leave()
{
    if (IsRoot()) return false;

    const size_t nameStart = m_folder.rfind(u'\\', m_folder.size() - 2) + 1;
    const std::u16string name = m_folder.substr(nameStart, m_folder.size() - nameStart - 1);
    Read(m_folder.substr(0, nameStart));
    SetCurrent(static_cast<int>(std::ranges::find(m_entries, name, &FileInfo::name) - m_entries.begin()));
    return true;
}
