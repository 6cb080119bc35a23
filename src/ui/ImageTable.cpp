#include "ui/ImageTable.h"

#include "platform/Types.h"

std::shared_ptr<ZQCImage> ZQCImageTable::GetAt(int index) const
{
    const std::lock_guard lock(m_csLock);
    return Has(index) ? m_vecItems[index] : nullptr;
}

void ZQCImageTable::SetAt(int index, std::shared_ptr<ZQCImage> image)
{
    const std::lock_guard lock(m_csLock);
    if (Has(index)) m_vecItems[index] = std::move(image);
}

int ZQCImageTable::Add(std::shared_ptr<ZQCImage> image)
{
    const std::lock_guard lock(m_csLock);
    m_vecItems.push_back(std::move(image));
    return Count(m_vecItems) - 1;
}

void ZQCImageTable::Reserve(int count)
{
    const std::lock_guard lock(m_csLock);
    if (count > 0) m_vecItems.resize(m_vecItems.size() + count);
}

void ZQCImageTable::Clear()
{
    const std::lock_guard lock(m_csLock);
    m_vecItems.clear();
}
