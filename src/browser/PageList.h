#pragma once

#include "platform/Types.h"

#include <optional>

class ZQCFrame;

/// Where the user left a page whose built tree was let go, so that it can be built again and shown there.
struct KeptPlace {
    std::u16string address; ///< What the page is loaded again from.
    int scrollPos = 0;      ///< As the frame's GetScrollPos gave it.
    int width = 0;          ///< Of the frame: at another width the position says nothing.
    /// The focused element, as the index of each block's child on the way down from the frame; empty for
    /// none.
    std::vector<int> focusPath;
    bool isLoading = false; ///< Its answer is being built into the frame that stands for it.
};

/// The frames that one view has visited, oldest first, and which of them is current. A frame leaves the
/// list only by being discarded.
///
/// A page that has let go of its built tree keeps its place in the list: an empty frame with its title and
/// address stands for it until it is loaded again.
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

    // Pages that have let go of their built tree

    /// Discards the frame at `index` and puts `standIn` in its place. Does nothing outside the list.
    void Release(int index, std::unique_ptr<ZQCFrame> standIn, KeptPlace place);
    /// Null while the page at `index` is built, or outside the list.
    KeptPlace* GetReleased(int index);
    const KeptPlace* GetReleased(int index) const
    {
        return const_cast<ZQCPageList*>(this)->GetReleased(index);
    }
    /// The page is built again, and its frame is its own.
    void EndRelease(int index);

    /// The moment at which the page was last shown, in the order of KeptPages::NextTick; 0 outside the list.
    uint64_t GetShownAt(int index) const;
    void SetShownAt(int index, uint64_t tick);

private:
    /// How many frames are kept besides the one that is added.
    static constexpr int kLimit = 6;

    struct Entry {
        std::unique_ptr<ZQCFrame> frame;
        std::optional<KeptPlace> released;
        uint64_t shownAt = 0;
    };

    bool Has(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<Entry> m_vecPages;
    int m_nCurIndex = 0;
};
