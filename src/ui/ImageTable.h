#pragma once

#include <memory>
#include <mutex>
#include <vector>

class ZQCImage;

/// A page's pictures by index. Workers fill it while the UI thread paints from it; a picture that is
/// replaced lives on for whoever still holds it.
class ZQCImageTable {
public:
    /// Null for an empty slot or an index outside the table.
    std::shared_ptr<ZQCImage> GetAt(int index) const;
    /// Does nothing for an index outside the table.
    void SetAt(int index, std::shared_ptr<ZQCImage> image);
    /// Appends a slot and returns its index.
    int Add(std::shared_ptr<ZQCImage> image);
    /// Appends empty slots.
    void Reserve(int count);
    void Clear();
    /// What the decoded pictures take, kept up to date as they come.
    size_t GetBytes() const;

private:
    bool Has(int index) const { return index >= 0 && index < std::ssize(m_vecItems); }

    mutable std::mutex m_csLock;
    std::vector<std::shared_ptr<ZQCImage>> m_vecItems;
    size_t m_nBytes = 0;
};
