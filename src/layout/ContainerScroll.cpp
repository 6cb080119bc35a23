// Scrolling a container, at once and in steps.

#include "controls/ScrollBar.h"
#include "layout/Container.h"
#include "platform/window/Message.h"
#include "shell/WindowMgr.h"
#include "ui/LayoutLock.h"
#include "ui/PageLoans.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr Milliseconds kStepPeriod{50};

/// An animation takes this much or less in one step.
int GetLastStep()
{
    return Scale(10);
}

/// A step takes a share of what is left: less of it after a flick, and more on a finer screen.
int GetStep(int pending, bool flick)
{
    constexpr int kEighths = 8;
    const int share = std::min(kEighths, GetUnit() - 1 + (flick ? 4 : 5));
    const int step = pending * share / kEighths;
    return step != 0 ? step : pending;
}

} // namespace

int ZQCContainer::GetScrollPos() const
{
    const LayoutLock lock;
    return m_nScrollPos;
}

int ZQCContainer::GetMaxScroll() const
{
    const LayoutLock lock;
    return m_nMaxScroll;
}

void ZQCContainer::SetScrollPos(int position)
{
    m_nScrollPos = std::clamp(position, -m_nMaxScroll, 0);
    m_pScrollBar->m_nPos = -m_nScrollPos;
}

int ZQCContainer::ClampScroll(int distance) const
{
    return std::clamp(distance, -m_nMaxScroll - m_nScrollPos, -m_nScrollPos);
}

int ZQCContainer::Scroll(int distance)
{
    const LayoutLock lock;
    distance = ClampScroll(distance);
    SetScrollPos(m_nScrollPos + distance);
    return distance;
}

void ZQCContainer::ScrollToTop()
{
    if (Scroll(std::numeric_limits<int>::max()) != 0) ZQCWindowMgr::Redraw();
}

void ZQCContainer::ScrollToBottom()
{
    if (Scroll(std::numeric_limits<int>::min()) != 0) ZQCWindowMgr::Redraw();
}

void ZQCContainer::ResetScroll()
{
    const LayoutLock lock;
    StopScrollTimer();
    ClearReCalc();
    SetScrollPos(0);
    UpdateScrollRange();
}

// Animation

int ZQCContainer::ScrollAnimated(int distance)
{
    const LayoutLock lock;
    if (m_nScrollMode == ScrollMode::Immediate) return Scroll(distance);

    distance = ClampScroll(distance);
    m_nPendingScroll = distance;
    // Under a repeating key, part of the way is gone at once, so that the content keeps up.
    if (m_nTimerId != 0)
        m_nPendingScroll -= Scroll(std::abs(distance) < GetLastStep() ? distance : distance / 3);
    StartScrollTimer();
    return distance;
}

/// The timer runs through every drag, so that it is there for the flick.
void ZQCContainer::ScrollDrag(int distance)
{
    StartScrollTimer();
    Scroll(distance);
}

void ZQCContainer::StartScrollTimer()
{
    if (m_nTimerId != 0) return;
    m_nTimerId = ToParam(this);
    ZQCWindowMgr::SetTimer(this, m_nTimerId, kStepPeriod);
    PageLoans::Lend(*this, PageLoans::Kind::ScrollTimer, [this] { StopScrollTimer(); });
}

void ZQCContainer::StopScrollTimer()
{
    m_fPenDrag = false;
    m_fRefocusPending = false;
    m_nPendingScroll = 0;
    if (m_nTimerId == 0) return;
    ZQCWindowMgr::KillTimer(this, std::exchange(m_nTimerId, 0));
    PageLoans::Forget(*this, PageLoans::Kind::ScrollTimer);
}

void ZQCContainer::OnScrollTimer()
{
    const int pending = m_nPendingScroll;
    const bool lastStep = pending != 0 && !m_fPenDrag && std::abs(pending) <= GetLastStep();
    const bool atRest = pending == 0 && !IsPenDown();
    const int step = lastStep ? pending : GetStep(pending, m_fPenDrag);
    const bool scrolled = Scroll(step) != 0;
    m_nPendingScroll -= step;

    bool refocused = false;
    if ((lastStep || atRest) && std::exchange(m_fRefocusPending, false)) {
        CheckFocusInView();
        refocused = true;
    }
    if (atRest) StopScrollTimer();
    // The timer also ticks while a pen rests on the page, when nothing moves.
    if (refocused)
        ZQCWindowMgr::Redraw();
    else if (scrolled)
        ZQCWindowMgr::RedrawScrolled(*this);
}

/// Checks the focus against the view once the content has come to rest, which may be now.
void ZQCContainer::RefocusAfterScroll()
{
    if (m_nTimerId != 0)
        m_fRefocusPending = true;
    else
        CheckFocusInView();
}

LRESULT ZQCContainer::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LayoutLock lock;
    if (message == WM_VSCROLL) {
        const int distance = static_cast<int>(wParam);
        if (lParam == kThumbMoved) Scroll(-distance);
        const int coming = lParam == kScrollAsked ? ScrollAnimated(distance) : 0;
        ZQCWindowMgr::Redraw();
        return coming;
    }
    if (message == WM_TIMER && wParam == m_nTimerId) {
        OnScrollTimer();
        return 1;
    }
    if (ZQCObject* focused = FocusedChild()) {
        if (const LRESULT result = focused->WndProc(message, wParam, lParam)) return result;
    }
    return ZQCBlock::WndProc(message, wParam, lParam);
}
