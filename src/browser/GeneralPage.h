#pragma once

#include "browser/PageList.h"
#include "ui/Page.h"

#include <optional>

class ZQCImage;
class ZQCSlideEffect;
enum class SlideKind;

/// A page that keeps the frames it has visited and shows one of them. The frames are not among its
/// children: it passes painting, the pen and the keys to the current one itself.
class ZQCGeneralPage : public ZQCPage {
public:
    static constexpr int kNoPage = ZQCPageList::kNoPage;

    ZQCGeneralPage();
    ~ZQCGeneralPage() override;

    // The visited pages

    /// Makes the frame the current page, in place of those ahead. Returns its index, or kNoPage for null.
    int AddPage(std::unique_ptr<ZQCFrame> frame);
    /// Returns the frame that is current afterwards.
    ZQCFrame* RemoveCurPage();
    void RemoveHomeFrame();
    /// Drops the pages ahead, unless the current page is one that is being loaded again, which they follow:
    /// its builder calls this once all of it is built, and the page is then shown at its place. A page built
    /// in place of another calls it once its top is shown, or a markup page at its end.
    void ClearForward();
    /// The current page, being loaded again after it let go of its tree, is that page again as far as it has
    /// been built, as when its load is stopped: it goes to its place and gets back what the user gave its
    /// fields. False when it is no such page.
    bool EndReload();

    /// False when there is no such page.
    bool GoTo(int index);
    bool GoBack() { return GoTo(GetCurIndex() - 1); }
    bool GoForward() { return GoTo(GetCurIndex() + 1); }
    bool CanGoBack() const { return GetCurIndex() > 0; }
    bool CanGoForward() const { return GetCurIndex() + 1 < GetPageCount(); }

    using ZQCPage::GetPage;
    /// Null for an index outside the list.
    ZQCFrame* GetPage(int index) const { return m_PageList.GetAt(index); }
    ZQCFrame* GetCurFrame() const override { return m_PageList.GetCur(); }
    int GetCurIndex() const { return m_PageList.GetCurIndex(); }
    int GetPageCount() const { return m_PageList.GetCount(); }
    /// The index of the start page, or kNoPage.
    int FindHomeFrame() const { return m_PageList.FindHomeFrame(); }

    // The bound of the kept pages (KeptPages)

    /// The current page of the window in front.
    bool IsPageShown(int index) const;
    /// The page has let go of its built tree, and a frame of its own stands for it until it is built again.
    bool IsPageReleased(int index) const { return m_PageList.GetReleased(index) != nullptr; }
    /// Null while the current page is built.
    const KeptPlace* GetReleasedPlace() const { return m_PageList.GetReleased(GetCurIndex()); }
    /// Only a page that can be loaded again from its address, and not the start page.
    virtual bool CanReleasePage(int index) const;
    /// The footprint of its frame, and its pictures.
    size_t GetPageBytes(int index) const;
    uint64_t GetShownAt(int index) const { return m_PageList.GetShownAt(index); }
    /// Keeps the page's title, address and place, and lets go of the rest.
    void ReleasePage(int index);
    /// The view's window has come to the front or gone behind another.
    void OnWindowShown(bool shown);

    // Showing the current one

    /// Gives the bars the current frame's soft keys and title, and places everything again.
    virtual void ActivateCurFrame();
    /// Copies the current frame's own soft keys to the bar. False when it has none.
    bool UpdateBars();
    /// The title of `frame`, or with null of the current one, and of the page.
    void SetPageTitle(std::u16string_view text, ZQCFrame* frame, bool update);
    /// Plays the transition to its end. Either frame may be null; the current one does not change.
    virtual void SlideTo(ZQCFrame* from, ZQCFrame* to, SlideKind kind);

    /// Whether a touch screen's find bar takes room from the frames.
    static bool IsFindBarShown();
    /// Where a frame lies between the bars, with the title bar's place unless it is a start page with its
    /// tabs. A new start page is placed as one that will have them.
    static RECT GetFrameRect(bool hasStartTabs);
    /// Fits every frame between the bars. With `force` each is laid out afresh even if its width stays.
    void MovePages(bool force);

    // ZQCPage

    void OnRemoved() override;
    void Paint(HDC hdc) override;
    const ZQCFrame* GetScrolledFrame() const override;
    void ReLayout() override;
    void Deactivate() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void LeaveBlock() override;
    bool IsEnterBlock(bool real) const override;
    /// The object, such as an open drop-down list, is painted last and offered all input first.
    void SetFocusObj(ZQCObject* child) override;
    void RemoveChild(ZQCObject* child) override;
    void BeginSlide(Swipe direction) override;
    void SetSlideOffset(int x, int y) override;
    void EndSlide() override;

protected:
    /// A frame for a page, empty, with its margins and behaviour, placed between the bars.
    virtual std::unique_ptr<ZQCFrame> MakeFrame(bool isStartPage);
    /// Asks for the current page, which has let go of its built tree, to be built again in its frame.
    virtual void LoadReleasedPage() {}

private:
    void NoteShown();
    /// An empty frame with the title and address of `built`, to stand for it in the list.
    std::unique_ptr<ZQCFrame> MakeStandIn(const ZQCFrame& built);
    void ShowCurrentPage();
    /// A page that has been built again, or laid out again at another width, goes to where the user left it
    /// as soon as its layout reaches that far, unless the user has moved it meanwhile; and its fields get
    /// back what he gave them as soon as they are built.
    void RestorePlace();
    void KeepPlace(int index, bool force);

    /// The pen is dragging the current frame aside.
    struct Drag {
        Swipe direction;
        int distance;
        std::unique_ptr<ZQCImage> neighbour; ///< Painted once, and only copied as the pen moves.
    };

    void PaintDrag(HDC hdc, Drag& drag);
    ZQCObject* GetInputTarget() const;
    ZQCObject* FindContentAt(int x, int y) const;
    bool IsChildFocused() const;
    void LeaveCurFrame();

    ZQCPageList m_PageList;
    bool m_fFrameActive = false; ///< The current frame has the input, and not a child of the page.
    ZQCObject* m_pOverlay = nullptr;
    std::optional<Drag> m_drag;
    const ZQCSlideEffect* m_pSlideEffect = nullptr; ///< While SlideTo runs.
};
