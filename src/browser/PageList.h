#pragma once

#include "platform/Types.h"

class ZQCFrame;

/// The frames that one view has visited, oldest first, and which of them is current. A frame leaves the
/// list only by being discarded.
class ZQCPageList {
public:
    static constexpr int kNoPage = -1;

    ZQCPageList();
    ~ZQCPageList();

    int GetCount() const { return Count(m_vecPages); }
    /// 0 while the list is empty.
    int GetCurIndex() const { return m_nCurIndex; }
    /// False, and no change, for an index outside the list.
    bool SetCurIndex(int index);
    bool Prev() { return SetCurIndex(m_nCurIndex - 1); }
    bool Next() { return SetCurIndex(m_nCurIndex + 1); }

    /// Null for an index outside the list.
    ZQCFrame* GetAt(int index) const;
    ZQCFrame* GetCur() const { return GetAt(m_nCurIndex); }
    int FindHomeFrame() const;

    /// Drops the pages ahead and, from a full list, the oldest one that is not the start page. The new
    /// frame becomes current. Returns its index, or kNoPage for null.
    int InsertAfterCurrent(std::unique_ptr<ZQCFrame> frame);

    /// When the current frame goes, the one before it becomes current.
    void RemoveAt(int index, bool deleteRest = false);
    void RemoveCurrent() { RemoveAt(m_nCurIndex); }
    void RemoveAfterCurrent() { RemoveAt(m_nCurIndex + 1, true); }
    void RemoveHomeFrame() { RemoveAt(FindHomeFrame()); }

private:
    /// How many frames are kept besides the one that is added.
    static constexpr int kLimit = 6;

    bool Has(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<std::unique_ptr<ZQCFrame>> m_vecPages;
    int m_nCurIndex = 0;
};
