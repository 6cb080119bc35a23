#pragma once

#include "document/FieldValues.h"
#include "platform/Types.h"

#include <optional>

class ZQCFrame;

/// Where the user left a page and what he gave its fields, so that it can be shown there when it is built
/// again after it let go of its tree, or laid out again at another width.
struct KeptPlace {
    std::u16string address; ///< What the page is loaded again from.
    int scrollPos = 0;      ///< As the frame's GetScrollPos gave it.
    int width = 0;          ///< Of the frame: at another width the position says nothing.
    /// The element at the top of the view, which goes to the top again at another width; and the focused
    /// one. Each as the index of each block's child on the way down from the frame; empty for none.
    std::vector<int> topPath;
    std::vector<int> focusPath;
    FieldValues fields;
    int tab = -1;           ///< Of the start page, whose selected tab holds the place; -1 for another page.
    bool isLoading = false; ///< Its answer is being built into the frame that stands for it.

    bool HasPlace() const { return scrollPos != 0 || !topPath.empty() || !focusPath.empty(); }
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

    /// Where the page is to go, and what its fields are to hold, once its layout and build reach that far;
    /// null when nothing waits. A page keeps it while it is not shown.
    KeptPlace* GetPending(int index);
    void SetPending(int index, std::optional<KeptPlace> place);

    /// The moment at which the page was last shown, in the order of KeptPages::NextTick; 0 outside the list.
    uint64_t GetShownAt(int index) const;
    void SetShownAt(int index, uint64_t tick);

private:
    /// The most visited frames that the list holds: adding one to a full list drops the oldest that is not
    /// the start page.
    static constexpr int kMaxPages = 7;

    struct Entry {
        std::unique_ptr<ZQCFrame> frame;
        std::optional<KeptPlace> released;
        std::optional<KeptPlace> pending;
        uint64_t shownAt = 0;
    };

    bool Has(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<Entry> m_vecPages;
    int m_nCurIndex = 0;
};
