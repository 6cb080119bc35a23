#include "ui/ImageTable.h"

#include "platform/Types.h"
#include "ui/image/Image.h"

namespace {

size_t CountBytes(const std::shared_ptr<ZQCImage>& image)
{
    constexpr size_t kPixelBytes = 4;
    return image ? static_cast<size_t>(image->GetWidth()) * static_cast<size_t>(image->GetHeight()) *
                       kPixelBytes
                 : 0;
}

} // namespace

std::shared_ptr<ZQCImage> ZQCImageTable::GetAt(int index) const
{
    const std::lock_guard lock(m_csLock);
    return Has(index) ? m_vecItems[index] : nullptr;
}

void ZQCImageTable::SetAt(int index, std::shared_ptr<ZQCImage> image)
{
    const std::lock_guard lock(m_csLock);
    if (!Has(index)) return;
    m_nBytes += CountBytes(image) - CountBytes(m_vecItems[index]);
    m_vecItems[index] = std::move(image);
}

int ZQCImageTable::Add(std::shared_ptr<ZQCImage> image)
{
    const std::lock_guard lock(m_csLock);
    m_nBytes += CountBytes(image);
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
    m_nBytes = 0;
}

size_t ZQCImageTable::GetBytes() const
{
    const std::lock_guard lock(m_csLock);
    return m_nBytes + m_vecItems.capacity() * sizeof(std::shared_ptr<ZQCImage>);
}
