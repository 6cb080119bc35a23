#pragma once

#include "layout/Block.h"
#include "layout/PenTrack.h"
#include "platform/kernel/Thread.h"

#include <optional>

class ZQCMenuBar;
class ZQCScrollBar;

enum class ScrollMode {
    Immediate,
    Animated ///< Keys and flicks scroll in steps, on a timer.
};

/// When a tap moves the focus, and how the keys scroll through a tall first or last child.
enum class FocusMode {
    AtPenUp,   ///< The keys bring the child's bottom to the view's.
    AtPenDown, ///< The keys bring the content's edge into view.
    Stepwise   ///< As AtPenDown, but the keys scroll in small steps.
};

/// The scrolling area of a page. Its first paint lays out what is in view and leaves the rest to a thread.
/// See README.md.
///
/// A distance to scroll is the content's: a positive one moves it down and shows what lies above.
class ZQCContainer : public ZQCBlock {
public:
    /// The lParam of WM_VSCROLL.
    enum : LPARAM {
        kThumbMoved, ///< wParam is how far the scroll bar has gone towards the end.
        kScrollAsked ///< wParam and the result are those of ScrollAnimated.
    };

    ZQCContainer() : ZQCContainer(ObjectType::Container) {}
    ~ZQCContainer() override;

    void OnRemoved() override;

    // Children

    /// A child appended after the layout has ended shows after ClearReCalc or SetFrameCalcThreaded.
    int AddChild(std::unique_ptr<ZQCObject> child, ChildOrder order = ChildOrder::Last) override;
    /// Unless another child has the focus, it goes to the one that takes this one's place.
    bool DeleteChildAt(int index);
    /// kNoChild when none has it.
    int GetFocusIndex() const { return m_itFocus; }
    void ClearContent() override;

    // Layout

    /// Lays out what is in view, unless that is done, and starts the thread for the rest.
    void ReCalc(HDC hdc, bool force) override;
    /// The next paint lays everything out afresh, at the same scroll position.
    void ClearReCalc() override;
    /// For a page that is still growing: the next paint has the thread lay out what has been appended.
    /// Until ClearReCalc, painting itself lays nothing out.
    void SetFrameCalcThreaded();
    /// Lays out all that is left at once, for a caller that needs the place of any child.
    void FinishCalc();
    /// Whether all is laid out, here and in the nested containers in view, and nothing waits to be laid
    /// out again: then a paint changes no place.
    bool IsLayoutSettled() const;
    /// Whether the layout has set the paragraph that holds `object`, which lies within this container, since
    /// it last began afresh.
    bool HasPlaced(const ZQCObject& object) const;
    /// The innermost object that shows at the top of the view, or null.
    ZQCObject* FindTopElement() const;
    /// Also puts off what is left of the layout, here and in the nested containers, until ResumeCalc: a
    /// paint meanwhile shows what is laid out and lays out nothing.
    void StopCalc() override;
    /// Goes on with a layout that StopCalc put off, from where it stopped.
    void ResumeCalc();
    /// In place of OnRemoved, for a page whose memory is left to the system at the exit: gives back all that
    /// is lent within it (its layout threads, timers, the edit window, pickers' windows) and takes the page
    /// itself out of the live registry. Its objects are not told one by one.
    void LeaveToSystem();
    /// A change of the height alone keeps the layout. Any other lays out afresh, from the top.
    void Move(int x, int y, int width, int height) override;
    int GetMaxWidth(bool inner) const override;
    using ZQCBlock::AdjustPos;
    void AdjustPos(ZQCObject* changed) override;
    /// A container's own size does not depend on what is in it.
    int AdjustPos(HDC) override { return 0; }

    // Painting and coordinates

    void Paint(HDC hdc) override { PaintContent(hdc, 0, 0); }
    /// With minus the container's own position as the shift, it lands at the origin of a snapshot.
    virtual void PaintContent(HDC hdc, int shiftX, int shiftY);
    POINT LocalToRoot(POINT point) const override;
    RECT GetAbsRect() const override;
    std::optional<RECT> GetViewRect() const override;
    /// The strip at the right of GetAbsRect that the scroll bar may take, whether it shows or not.
    RECT GetBarStrip() const;
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): it takes the pen between its children too.
    bool HitTest(int x, int y) const override { return ZQCObject::HitTest(x, y); }

    // Scrolling

    /// From 0 at the top to minus GetMaxScroll at the end.
    int GetScrollPos() const;
    int GetMaxScroll() const;
    /// The distance that the animation has still to go.
    int GetPendingScroll() const { return m_nPendingScroll; }

    /// Scrolls at once, as far as the content allows, and returns how far that was. The caller redraws.
    int Scroll(int distance);
    /// Scroll, on the container that shows the content.
    virtual int ScrollBy(int distance) { return Scroll(distance); }
    virtual void ScrollToTop();
    virtual void ScrollToBottom();
    /// Scrolls as m_nScrollMode says, and returns how far the content is going to go.
    int ScrollAnimated(int distance);
    /// Back to the top, with the layout forgotten.
    void ResetScroll();

    // Pen and keys

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void CancelPen() override;
    bool GetDragMode() const override { return m_fBarDrag; }
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    /// The page's own menu, which a long press shows in place of the context menu.
    virtual ZQCMenuBar* GetPopupMenu() const { return nullptr; }

    // Focus

    /// Also with nothing to focus inside, if there is something for the keys to scroll.
    bool CanFocus() const override;
    void SetFocusIndex(int childIndex) override;
    void FocusAndActivate(bool backward) override;
    void LoseFocus() override;
    void Activate(bool byPen) override;
    void Deactivate() override;
    void LeaveBlock() override;
    bool IsEnterBlock(bool real) const override;

    // Text selection

    ZQCObject* GetSelectionOwner() override;
    std::optional<RECT> GetSelRect() const override;
    void ClearSelection(bool withChildren) override;

    // Whoever makes a container sets these directly.

    ScrollMode m_nScrollMode = ScrollMode::Immediate;
    FocusMode m_nFocusMode = FocusMode::AtPenUp;
    bool m_fDrawBackground = false;
    bool m_fTapAndHold = false;        ///< A long press opens a context menu.
    bool m_fReleaseKeysAtEdge = false; ///< Up and Down go on to the parent where they can do nothing.
    bool m_fForceReLayout = false;     ///< The next Move lays out afresh, whatever it changes.
    /// Shows a start page: it has no title bar, cannot be bookmarked, and is laid out even while hidden.
    bool m_fHomePage = false;
    BlockRef m_pFocusBlock; ///< Takes the focus whenever a paint starts the layout.
    int m_nPaintShiftX = 0; ///< Where the content is drawn aside, during a slide.
    int m_nPaintShiftY = 0;

protected:
    explicit ZQCContainer(ObjectType type);

    /// The layout has reached the last child, or its thread was stopped. Called under the LayoutLock, on
    /// either thread.
    virtual void OnCalcDone() {}
    void OnChildStale(ZQCBlock& child) override;

private:
    /// How the keys asked for the context menu.
    enum class MenuKey { ActionKey, LongEnter, F9 };

    /// What a view shows of a layout that goes on: the scroll bar's thumb, and how far down the content is
    /// laid out.
    struct LayoutProgress {
        std::optional<RECT> thumb;
        int laidOutTo;
    };

    // Container.cpp
    static int GetBarWidth() { return Scale(5); }
    bool Calc(int limit);
    void StartCalc();
    void StopCalcThread();
    void JoinCalcThread();
    void CalcThreadProc();
    LayoutProgress GetLayoutProgress() const;
    bool ShowsMoreThan(const LayoutProgress& shown) const;
    std::vector<ZQCContainer*> GetNestedContainers() const;
    void UpdateScrollRange();

    // ContainerPaint.cpp
    COLORREF GetBackgroundColor() const;

    // ContainerScroll.cpp
    int ClampScroll(int distance) const;
    void StartScrollTimer();
    void StopScrollTimer();
    void ScrollDrag(int distance);
    void OnScrollTimer();
    void SetScrollPos(int position);
    void RefocusAfterScroll();

    // ContainerPen.cpp
    POINT ToContent(POINT point) const;
    int GetBarPenX() const;
    ZQCPage* GetParentPage() const;
    void NoteDoubleTap(POINT point);
    void Press(POINT point);
    void FocusAtPenDown();
    void MoveFocusToPressed();
    bool IsFocusUnderPen();
    void OnHold(POINT point);
    void ActivateHeld(POINT content);
    void ShowContextMenu(ZQCMenuBar& menu, const ZQCObject* target, POINT screenPoint);
    bool IsSelecting() const;
    void BeginSelection();
    void ExtendSelection(POINT point);
    void Drag(POINT point);
    void DragPage(POINT point);
    void EndDrag(POINT point);
    void Tap(POINT content);

    // ContainerKeys.cpp
    void OnEnterDown();
    void ScrollPage(Direction direction);
    void ShowKeyMenu(MenuKey key);

    // ContainerFocus.cpp
    bool WalkPage(Direction direction);
    bool MoveFocusInView(Direction direction);
    bool MoveFocusUp(ZQCObject& focused);
    bool MoveFocusDown(ZQCObject& focused);
    bool ApproachFocusedBlock(Direction direction);
    void ScrollToFirstTop(const RECT& first);
    bool ScrollToLastBottom(const RECT& last);
    bool StepFocus(Direction direction);
    void ScrollToCandidate(const RECT& candidate, Direction direction);
    bool FocusInView(Direction direction);
    void CheckFocusInView();
    int GetPageDistance() const;
    int ScrollWalk(Direction direction, int distance);
    void ScrollWithinPage(Direction direction, int distance);

    std::unique_ptr<ZQCScrollBar> m_pScrollBar;
    int m_nScrollPos = 0;
    int m_nMaxScroll = 0;
    int m_nPendingScroll = 0;
    uintptr_t m_nTimerId = 0;       ///< 0 while the scroll timer is not running.
    bool m_fRefocusPending = false; ///< When the timer ends, a focus that has left the view is dropped.

    PenTrack m_penTrack;
    POINT m_ptDown; ///< Of the latest press, in the parent's coordinates like the next.
    POINT m_ptLast;
    uint32_t m_dwLastTapTick = 0;
    bool m_fDoubleTap = false;
    bool m_fBarDrag = false;
    bool m_fPenDrag = false; ///< Stays set through the flick that follows.
    bool m_fSlideHandedOff = false;
    bool m_fMenuShown = false;

    RECT m_rcSel;             ///< In the content, from where the drag began to where it is.
    bool m_fSelArmed = false; ///< The pen went down on this container, in select mode.
    bool m_fSelMoved = false;
    bool m_fSelecting = false;

    int m_nEnterDowns = 0; ///< Since the last key went up, repeats included.
    bool m_fActionKey = false;

    std::vector<ZQCObject*> m_staleChildren; ///< Only ever looked for among the children.
    bool m_fCalcOnThread = false;
    bool m_fCalcRunning = false; ///< The thread has passes left. Unlike the thread's own state, it is locked.
    bool m_fCalcPaused = false;  ///< StopCalc stopped the thread with passes left.
    bool m_fNestedPaused = false; ///< And that of a nested container, which spares ResumeCalc a walk.
    /// A container has been added as a child. Without one no nested layout thread can run, and the walks
    /// that stop, resume or finish nested layouts are spared: a page of many runs is freed without them.
    bool m_fHasNested = false;
    Thread m_calcThread;
};

/// The object as a container or a frame, if it is one.
inline ZQCContainer* AsContainer(ZQCObject* object)
{
    const bool scrolls = object && (object->Is(ObjectType::Container) || object->Is(ObjectType::Frame));
    return scrolls ? static_cast<ZQCContainer*>(object) : nullptr;
}
