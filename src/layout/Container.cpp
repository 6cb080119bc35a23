// A container's children, and its layout on either thread.

#include "layout/Container.h"

#include "controls/ScrollBar.h"
#include "foundation/TraceScope.h"
#include "layout/MeasuringDC.h"
#include "shell/WindowMgr.h"
#include "ui/LayoutLock.h"
#include "ui/PageLoans.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr int kPassesPerRedraw = 4;

} // namespace

ZQCContainer::ZQCContainer(ObjectType type) : ZQCBlock(type), m_pScrollBar(std::make_unique<ZQCScrollBar>())
{
    SetMargins(Scale(6), Scale(5), Scale(2), Scale(5));
    m_pScrollBar->SetParent(this);
}

ZQCContainer::~ZQCContainer()
{
    ZQCContainer::StopCalc();
    StopScrollTimer();
}

void ZQCContainer::OnRemoved()
{
    StopCalcThread();
    StopScrollTimer();
    ZQCBlock::OnRemoved();
}

// Children

int ZQCContainer::AddChild(std::unique_ptr<ZQCObject> child, ChildOrder order)
{
    const LayoutLock lock;
    if (child && order == ChildOrder::First && !m_paragraphs.IsEmpty()) ClearReCalc();
    if (AsContainer(child.get())) m_fHasNested = true;
    return ZQCBlock::AddChild(std::move(child), order);
}

bool ZQCContainer::DeleteChildAt(int index)
{
    const LayoutLock lock;
    if (!GetChild(index)) return false;
    if (!m_paragraphs.IsEmpty()) ClearReCalc();

    std::unique_ptr<ZQCObject> child = std::move(m_vecChildren[index]);
    m_vecChildren.erase(m_vecChildren.begin() + index);
    AddFootprint(-static_cast<ptrdiff_t>(child->GetFootprint()));
    m_itPen = kNoChild;
    if (m_itFocus == index) m_itFocus = kNoChild;
    if (m_itFocus > index) --m_itFocus;
    ZQCWindowMgr::Discard(std::move(child));

    if (!FocusedChild()) SetFocusIndex(std::min(index, GetChildCount() - 1));
    return true;
}

void ZQCContainer::ClearContent()
{
    const LayoutLock lock;
    StopCalcThread();
    ZQCBlock::ClearContent();
    ResetScroll();
}

std::vector<ZQCContainer*> ZQCContainer::GetNestedContainers() const
{
    std::vector<ZQCContainer*> nested;
    if (!m_fHasNested) return nested;
    for (const auto& child : m_vecChildren) {
        if (ZQCContainer* container = AsContainer(child.get())) nested.push_back(container);
    }
    return nested;
}

// Size

int ZQCContainer::GetMaxWidth(bool inner) const
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): a block's percentages and fitted width do not apply.
    const int width = ZQCObject::GetMaxWidth(inner) - GetBarWidth();
    return std::max(0, inner ? width - m_nMarginLeft - m_nMarginRight : width);
}

void ZQCContainer::Move(int x, int y, int width, int height)
{
    const LayoutLock lock;
    const bool keepsLayout = !std::exchange(m_fForceReLayout, false) && x == m_rcItem.left &&
                             y == m_rcItem.top && width == m_rcItem.Width();
    m_rcItem = RECT::At(x, y, width, height);
    if (keepsLayout) {
        UpdateScrollRange();
        return;
    }

    ResetScroll();
    if (ZQCObject* focused = FocusedChild()) {
        focused->KillFocus();
        focused->Deactivate();
    }
}

void ZQCContainer::UpdateScrollRange()
{
    const int extent = m_paragraphs.IsEmpty() ? 0 : m_nMarginTop + GetFlowHeight() + m_nMarginBottom;
    m_pScrollBar->SetItemRect(m_rcItem.Width() - GetBarWidth(), m_rcItem.top, GetBarWidth(),
                              m_rcItem.Height());
    m_pScrollBar->m_rcRange = {0, 0, 0, extent};
    m_nMaxScroll = std::max(0, extent - m_rcItem.Height());
    SetScrollPos(m_nScrollPos);
}

// Layout

void ZQCContainer::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    const LayoutLock lock;
    for (ZQCObject* stale : std::exchange(m_staleChildren, {}))
        AdjustPos(stale);
    if (m_vecChildren.empty() || std::exchange(m_fReCalc, true)) return;
    if (IsHidden() && !m_fHomePage) return;

    if (m_fCalcOnThread) {
        DebugPrint("OnCalcLine @2\n");
        StartCalc();
    } else if (!Calc(m_rcItem.Height() - m_nScrollPos)) {
        StartCalc();
    }
    if (ZQCBlock* block = m_pFocusBlock.Get()) block->SetSelfFocus(nullptr);
}

void ZQCContainer::ClearReCalc()
{
    const LayoutLock lock;
    StopCalcThread();
    m_fCalcOnThread = false;
    m_fCalcPaused = m_fNestedPaused = false;
    m_pScrollBar->m_rcRange = {};
    m_staleChildren.clear();
    ZQCBlock::ClearReCalc();
}

void ZQCContainer::SetFrameCalcThreaded()
{
    const LayoutLock lock;
    m_fCalcOnThread = true;
    if (!m_fCalcRunning) m_fReCalc = false;
}

/// One pass, down to the first paragraph that ends below `limit`. True when that completes the layout.
bool ZQCContainer::Calc(int limit)
{
    const ZQCTraceScope trace("ZQCContainer::Calc");
    MeasuringDC dc(m_nFontCode);
    const bool complete = LayoutLines(&dc, limit);
    UpdateScrollRange();
    if (complete) {
        m_fCalcRunning = m_fCalcPaused = false;
        OnCalcDone();
    }
    return complete;
}

bool ZQCContainer::IsLayoutSettled() const
{
    const LayoutLock lock;
    if (!NeedReCalc() || m_fCalcRunning || m_fCalcPaused || !m_staleChildren.empty()) return false;

    // A nested container keeps its size whatever its content does, so only those in view matter.
    const RECT area = GetAbsRect();
    const ChildRange range = GetChildrenIn(area);
    for (int index = range.begin; index < range.end; ++index) {
        const ZQCContainer* nested = AsContainer(m_vecChildren[index].get());
        if (nested && IsShowingIn(*nested, area) && !nested->IsLayoutSettled()) return false;
    }
    return true;
}

bool ZQCContainer::HasPlaced(const ZQCObject& object) const
{
    const LayoutLock lock;
    if (IsLayoutSettled()) return true;
    const ZQCObject* child = &object;
    while (child && child->GetParent() != this)
        child = child->GetParent();
    if (!child) return false;
    // Only the last paragraph may still grow.
    const std::optional<int> paragraph = m_paragraphs.Find(IndexOf(child));
    return paragraph && *paragraph + 1 < m_paragraphs.GetCount();
}

ZQCObject* ZQCContainer::FindTopElement() const
{
    const LayoutLock lock;
    const RECT view = GetAbsRect();
    return FindFirstBelow(view.top, view.bottom);
}

void ZQCContainer::FinishCalc()
{
    const LayoutLock lock;
    MeasuringDC dc(m_nFontCode);
    ReCalc(&dc, false);
    if (m_fCalcRunning || m_fCalcPaused) {
        JoinCalcThread();
        Calc(std::numeric_limits<int>::max());
    }
    for (ZQCContainer* nested : GetNestedContainers())
        nested->FinishCalc();
}

// The layout thread

void ZQCContainer::StartCalc()
{
    const LayoutLock lock;
    StopCalcThread();
    m_fCalcRunning = true;
    m_calcThread.Start([this] { CalcThreadProc(); });
    PageLoans::Lend(*this, PageLoans::Kind::LayoutThread, [this] { StopCalcThread(); });
}

/// Redraws only for passes that change what the view shows. Below the view, most passes move the thumb by
/// less than a pixel, and a paint for each of them would keep the UI thread painting the same picture
/// as long as the layout runs.
void ZQCContainer::CalcThreadProc()
{
    std::optional<LayoutProgress> shown;
    for (int pass = 1;; ++pass) {
        const WorkerLayoutLock lock;
        if (!lock) return;
        // A pass is about as tall as the page is wide.
        if (Calc(m_nMarginTop + GetFlowHeight() + GetMaxWidth(false))) {
            ZQCWindowMgr::Redraw(true);
            return;
        }
        if (pass % kPassesPerRedraw == 0 && (!shown || ShowsMoreThan(*shown))) {
            shown = GetLayoutProgress();
            ZQCWindowMgr::Redraw();
        }
    }
}

ZQCContainer::LayoutProgress ZQCContainer::GetLayoutProgress() const
{
    return {m_pScrollBar->FindThumb(), m_nMarginTop + GetFlowHeight()};
}

bool ZQCContainer::ShowsMoreThan(const LayoutProgress& shown) const
{
    const int viewBottom = m_rcItem.Height() - m_nScrollPos;
    return shown.laidOutTo < viewBottom || m_pScrollBar->FindThumb() != shown.thumb;
}

void ZQCContainer::StopCalc()
{
    const LayoutLock lock;
    if (m_fCalcRunning) m_fCalcPaused = true;
    StopCalcThread();
    for (ZQCContainer* nested : GetNestedContainers()) {
        nested->StopCalc();
        if (nested->m_fCalcPaused || nested->m_fNestedPaused) m_fNestedPaused = true;
    }
}

void ZQCContainer::ResumeCalc()
{
    const LayoutLock lock;
    if (std::exchange(m_fCalcPaused, false) && NeedReCalc()) StartCalc();
    if (!std::exchange(m_fNestedPaused, false)) return;
    for (ZQCContainer* nested : GetNestedContainers())
        nested->ResumeCalc();
}

void ZQCContainer::StopCalcThread()
{
    // With the lock held the thread is between two passes, where it leaves as soon as it is asked to.
    const LayoutLock lock;
    JoinCalcThread();
    if (std::exchange(m_fCalcRunning, false)) OnCalcDone();
}

/// Also a thread that has ended by itself is lent until it is joined here.
void ZQCContainer::JoinCalcThread()
{
    m_calcThread.Stop();
    PageLoans::Forget(*this, PageLoans::Kind::LayoutThread);
}

void ZQCContainer::LeaveToSystem()
{
    const LayoutLock lock;
    PageLoans::GiveBackWithin(*this);
    ZQCWindowMgr::UnregisterObject(this);
}

// Late changes

void ZQCContainer::AdjustPos(ZQCObject* changed)
{
    const ZQCTraceScope trace("ZQCContainer::AdjustPos");
    DebugPrint("pObj: %08X\n", ToParam(changed));

    const LayoutLock lock;
    // A view within the change of its end follows it, as far as the old end. A reader who is still at the top
    // of a page is left there by what arrives late (a picture, a text), or a page that is a little taller
    // than the view would throw him to its end when its first picture came; a section or collapsible block
    // that opens or closes is his own doing and is followed from the top as well. What arrives late inside
    // an open one, such as the shown page of a tab, is no opening. Measuring it forgets which it was.
    const ZQCBlock* block = AsPlainBlock(changed);
    const bool isOpening =
        block && (block->m_fHideable || block->m_fCollapsible) && !block->IsChangedWithin();

    const int oldHeight = GetFlowHeight();
    MeasuringDC dc(m_nFontCode);
    ReflowParagraph(&dc, changed);
    const int growth = GetFlowHeight() - oldHeight;
    if (growth == 0) return;
    if ((m_nScrollPos != 0 || isOpening) && m_pScrollBar->IsAtEnd(std::abs(growth))) Scroll(-growth);
    UpdateScrollRange();
}

void ZQCContainer::OnChildStale(ZQCBlock& child)
{
    m_staleChildren.push_back(&child);
}
