// ZQCGeneralPage: the visited pages, their place on the screen and their painting.

#include "browser/GeneralPage.h"

#include "browser/KeptPages.h"
#include "browser/home/HomeFrame.h"
#include "layout/Frame.h"
#include "layout/ObjectPath.h"
#include "platform/window/Message.h"
#include "shell/ShellIntegration.h"
#include "shell/TitleBar.h"
#include "shell/WindowMgr.h"
#include "ui/ImageTable.h"
#include "ui/LayoutLock.h"
#include "ui/Messages.h"
#include "ui/Metrics.h"
#include "ui/image/SlideEffect.h"
#include "ui/softkeys/ToolsBar.h"

#include <algorithm>
#include <utility>

namespace {

/// How far a page must be dragged to give way to its neighbour.
int GetTurnDistance(int pageWidth)
{
    return 2 * pageWidth / 5;
}

/// What scrolls: the selected tab of the start page, else the page itself.
ZQCContainer& GetScrolled(ZQCFrame& frame)
{
    auto* home = dynamic_cast<ZQCHomeFrame*>(&frame);
    ZQCContainer* tab = home ? home->GetSelectedFrame() : nullptr;
    return tab ? *tab : frame;
}

/// Where the user is on the page, as it is laid out now; at another width the element at its top goes to
/// the top.
KeptPlace ReadPlace(ZQCFrame& frame)
{
    const LayoutLock lock;
    ZQCContainer& scrolled = GetScrolled(frame);
    return {.scrollPos = scrolled.GetScrollPos(),
            .width = scrolled.GetItemRect().Width(),
            .topPath =
                GetPathOf(scrolled, scrolled.GetScrollPos() != 0 ? scrolled.FindTopElement() : nullptr),
            .focusPath = GetPathOf(scrolled, scrolled.GetFocusObj()),
            .tab = frame.GetCurTab()};
}

/// Scrolls so that `object` is in view, its top first.
void ScrollIntoView(ZQCContainer& frame, const ZQCObject& object)
{
    const RECT rect = object.GetAbsRect();
    const RECT view = frame.GetAbsRect();
    if (rect.top < view.top || rect.Height() > view.Height())
        frame.Scroll(view.top - rect.top);
    else if (rect.bottom > view.bottom)
        frame.Scroll(view.bottom - rect.bottom);
}

/// True once the frame is at the place, or the place can no longer be reached; false while its layout has
/// not come so far.
bool GoToPlace(ZQCFrame& page, const KeptPlace& place)
{
    ZQCContainer& frame = GetScrolled(page);
    // The user has gone on meanwhile.
    if (page.GetCurTab() != place.tab || frame.GetScrollPos() != 0 || frame.GetPendingScroll() != 0)
        return true;
    const bool isSettled = frame.IsLayoutSettled();
    ZQCObject* top = FindByPath(frame, place.topPath);
    ZQCObject* focused = FindByPath(frame, place.focusPath);
    if (!isSettled && focused && !frame.HasPlaced(*focused)) return false;

    const bool isSameWidth = place.width == frame.GetItemRect().Width();
    if (isSameWidth) {
        if (frame.GetMaxScroll() < -place.scrollPos && !isSettled) return false;
        frame.Scroll(place.scrollPos);
    } else if (top) {
        if (!frame.HasPlaced(*top)) return false;
        const int distance = frame.GetAbsRect().top - top->GetAbsRect().top;
        if (frame.GetMaxScroll() < -distance && !isSettled) return false;
        frame.Scroll(distance);
    }
    if (focused) {
        focused->GetParent()->SetSelfFocus(focused);
        // Where the lines fall otherwise, the focused element may have left the view.
        if (!isSameWidth) ScrollIntoView(frame, *focused);
    }
    return true;
}

} // namespace

ZQCGeneralPage::ZQCGeneralPage() : ZQCPage(true)
{
    m_strObjName = u"ZQCGeneralPage";
    KeptPages::Get().Add(*this);
}

ZQCGeneralPage::~ZQCGeneralPage()
{
    KeptPages::Get().Remove(*this);
}

void ZQCGeneralPage::OnRemoved()
{
    KeptPages::Get().Remove(*this);
    m_PageList.RemoveAt(0, true);
    ZQCPage::OnRemoved();
}

// The visited pages

int ZQCGeneralPage::AddPage(std::unique_ptr<ZQCFrame> frame)
{
    if (!frame) return kNoPage;
    LeaveCurFrame();
    frame->SetParent(this);
    const int index = m_PageList.InsertAfterCurrent(std::move(frame));
    m_fFrameActive = true;
    NoteShown();
    ActivateCurFrame();
    KeptPages::Get().Enforce();
    ZQCWindowMgr::Redraw(true);
    return index;
}

ZQCFrame* ZQCGeneralPage::RemoveCurPage()
{
    LeaveCurFrame();
    m_PageList.RemoveCurrent();
    m_fFrameActive = true;
    ActivateCurFrame();
    return GetCurFrame();
}

void ZQCGeneralPage::RemoveHomeFrame()
{
    if (FindHomeFrame() == GetCurIndex())
        RemoveCurPage();
    else
        m_PageList.RemoveHomeFrame();
}

bool ZQCGeneralPage::GoTo(int index)
{
    LeaveCurFrame();
    const bool moved = m_PageList.SetCurIndex(index);
    NoteShown();
    ActivateCurFrame();
    if (moved) ShowCurrentPage();
    return moved;
}

void ZQCGeneralPage::ClearForward()
{
    if (!EndReload()) m_PageList.RemoveAfterCurrent();
}

bool ZQCGeneralPage::EndReload()
{
    KeptPlace* place = m_PageList.GetReleased(GetCurIndex());
    if (!place || !place->isLoading) return false;

    KeptPlace pending = std::move(*place);
    pending.isLoading = false;
    m_PageList.EndRelease(GetCurIndex());
    if (pending.HasPlace() || !pending.fields.empty())
        m_PageList.SetPending(GetCurIndex(), std::move(pending));
    RestorePlace();
    return true;
}

/// The layout of a page that is not shown waits until it is, so that it takes nothing from the one that is.
void ZQCGeneralPage::LeaveCurFrame()
{
    Deactivate();
    if (ZQCFrame* frame = GetCurFrame()) {
        frame->CancelPen();
        frame->StopCalc();
    }
    NoteShown();
    // A page that is left before it has been built again is loaded anew when it is shown again, so what
    // it has built meanwhile goes. The view ends its load as the user leaves it, and a page opened in its
    // place has begun a load of its own.
    if (KeptPlace* place = m_PageList.GetReleased(GetCurIndex()); place && place->isLoading) {
        place->isLoading = false;
        if (CanReleasePage(GetCurIndex()))
            m_PageList.Release(GetCurIndex(), MakeStandIn(*GetCurFrame()), std::move(*place));
    }
    m_drag.reset();
}

// The bound of the kept pages

bool ZQCGeneralPage::IsPageShown(int index) const
{
    return index == GetCurIndex() && m_nWindowIndex == ZQCWindowMgr::GetInstance().GetCurWindow();
}

bool ZQCGeneralPage::CanReleasePage(int index) const
{
    const ZQCFrame* frame = GetPage(index);
    // What a form sent is not sent again behind the user's back.
    return frame && !frame->m_fHomePage && !frame->m_fFormAnswer &&
           frame->m_offeredFile.m_strAttachUrl.empty() && !frame->GetURLParts()->ToString(true).empty();
}

size_t ZQCGeneralPage::GetPageBytes(int index) const
{
    const ZQCFrame* frame = GetPage(index);
    if (!frame) return 0;
    const std::shared_ptr<ZQCImageTable> pictures = frame->GetAttachment();
    return frame->GetFootprint() + (pictures ? pictures->GetBytes() : 0);
}

void ZQCGeneralPage::ReleasePage(int index)
{
    ZQCFrame* built = GetPage(index);
    if (!built || IsPageReleased(index)) return;
    if (index == GetCurIndex()) {
        LeaveCurFrame();
        m_fFrameActive = true;
    }

    KeptPlace place = ReadPlace(*built);
    // What has not yet been given back of a page built again is still the user's.
    FieldValues waiting;
    if (KeptPlace* pending = m_PageList.GetPending(index)) {
        waiting = RestoreFieldValues(*built, std::move(pending->fields));
        if (pending->HasPlace() && built->GetScrollPos() == 0) place = std::move(*pending);
    }
    place.address = built->GetURLParts()->ToString(true);
    place.fields = CollectFieldValues(*built);
    place.fields.insert(place.fields.end(), waiting.begin(), waiting.end());
    m_PageList.Release(index, MakeStandIn(*built), std::move(place));
}

std::unique_ptr<ZQCFrame> ZQCGeneralPage::MakeStandIn(const ZQCFrame& built)
{
    std::unique_ptr<ZQCFrame> standIn = MakeFrame(built.m_fHomePage);
    standIn->SetParent(this);
    standIn->SetTitle(built.GetTitle());
    const ZQCUrlParts& parts = *built.GetURLParts();
    standIn->SetScheme(parts.scheme);
    standIn->SetUserInfo(parts.userInfo);
    standIn->SetHost(parts.host);
    standIn->SetPort(parts.port);
    standIn->SetPath(parts.path);
    standIn->SetAppUri(parts.complete);
    standIn->SetURLString(built.GetBaseUrl(false));
    standIn->m_fMarkupPage = built.m_fMarkupPage;
    return standIn;
}

void ZQCGeneralPage::OnWindowShown(bool shown)
{
    NoteShown();
    if (shown) ShowCurrentPage();
    KeptPages::Get().Enforce();
}

void ZQCGeneralPage::NoteShown()
{
    m_PageList.SetShownAt(GetCurIndex(), KeptPages::Get().NextTick());
}

/// A page that was let go of while it was not shown is loaded again now that it is, and the others that
/// are kept make room for it.
void ZQCGeneralPage::ShowCurrentPage()
{
    KeptPlace* place = m_PageList.GetReleased(GetCurIndex());
    if (place && !place->isLoading && IsPageShown(GetCurIndex())) {
        place->isLoading = true;
        LoadReleasedPage();
    }
    KeptPages::Get().Enforce();
}

void ZQCGeneralPage::RestorePlace()
{
    ZQCFrame* frame = GetCurFrame();
    KeptPlace* pending = m_PageList.GetPending(GetCurIndex());
    if (!frame || !pending) return;
    const LayoutLock lock;
    if (!pending->fields.empty()) {
        pending->fields = RestoreFieldValues(*frame, std::move(pending->fields));
        // Once the page is built, the values whose controls it lacks were for another page.
        if (CanReleasePage(GetCurIndex())) pending->fields.clear();
    }
    if (pending->HasPlace() && GoToPlace(*frame, *pending))
        *pending = KeptPlace{.fields = std::move(pending->fields)};
    if (!pending->HasPlace() && pending->fields.empty()) m_PageList.SetPending(GetCurIndex(), std::nullopt);
    ZQCWindowMgr::Redraw();
}

std::unique_ptr<ZQCFrame> ZQCGeneralPage::MakeFrame(bool isStartPage)
{
    auto frame = std::make_unique<ZQCFrame>();
    const RECT rect = GetFrameRect(isStartPage);
    frame->Move(rect.left, rect.top, rect.Width(), rect.Height());
    return frame;
}

// Bars and title

void ZQCGeneralPage::ActivateCurFrame()
{
    UpdateBars();
    ZQCFrame* frame = GetCurFrame();
    if (!frame) return;
    frame->ResumeCalc();
    SetTitle(frame->GetTitle(), true);
    if (ZQCWindowMgr::GetInstance().GetCurrentView() == this)
        ZQCTitleBar::GetInstance().SetShown(!ShowsStartTabs());
    WndProc(WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
}

bool ZQCGeneralPage::UpdateBars()
{
    const ZQCFrame* frame = GetCurFrame();
    if (!frame || !m_pToolsBar) return false;
    const ZQCTButton* left = frame->GetLeftButton();
    const ZQCTButton* right = frame->GetRightButton();
    if (left) m_pToolsBar->SetLeftButton(left->GetCaption(), left->GetAction());
    if (right) m_pToolsBar->SetRightButton(right->GetCaption(), right->GetAction());
    return left || right;
}

void ZQCGeneralPage::SetPageTitle(std::u16string_view text, ZQCFrame* frame, bool update)
{
    if (!frame) frame = GetCurFrame();
    if (frame) frame->SetTitle(text);
    // The user may have gone back while the frame was being built.
    if (frame == GetCurFrame()) SetTitle(text, update);
}

// Layout

bool ZQCGeneralPage::IsFindBarShown()
{
    return GetFindBarHeight() != 0;
}

RECT ZQCGeneralPage::GetFrameRect(bool hasStartTabs)
{
    const SIZE page = GetPageSize();
    const bool hasTitleBar = !hasStartTabs && ZQCTitleBar::IsAllowed();
    const int below = SoftKeyBarHeight() + GetTabBarHeight() + GetFindBarHeight();
    return {0, hasTitleBar ? ZQCTitleBar::GetInstance().m_nFixedHeight : 0, page.cx, page.cy - below};
}

void ZQCGeneralPage::MovePages(bool force)
{
    for (int index = 0; index < GetPageCount(); ++index) {
        ZQCFrame& frame = *GetPage(index);
        const RECT rect = GetFrameRect(frame.m_fHomePage && frame.GetTabCount() != 0);
        if (force || rect.Width() != frame.GetItemRect().Width()) {
            KeepPlace(index, force);
            Deactivate();
            frame.ClearReCalc();
            frame.m_fForceReLayout = true;
        }
        frame.Move(rect.left, rect.top, rect.Width(), rect.Height());
    }
}

/// The page is laid out again from its top: it is to go back to where the user is, by its top element, as
/// soon as its layout reaches there. A place that it has not reached yet stays the one to go to.
void ZQCGeneralPage::KeepPlace(int index, bool force)
{
    ZQCFrame& frame = *GetPage(index);
    if (IsPageReleased(index)) return;
    KeptPlace* pending = m_PageList.GetPending(index);
    if (pending && pending->HasPlace()) return;
    KeptPlace place = ReadPlace(frame);
    if (!place.HasPlace()) return;
    // After a change of the fonts or the skin the same width says nothing either.
    if (force) place.width = 0;
    if (pending) place.fields = std::move(pending->fields);
    m_PageList.SetPending(index, std::move(place));
}

void ZQCGeneralPage::ReLayout()
{
    MovePages(false);
    if (IsFindBarShown()) PlaceFindBar();
}

// Painting

void ZQCGeneralPage::Paint(HDC hdc)
{
    if (IsHidden()) return;
    // The layout, which has gone further, asks for each paint that shows it.
    if (m_PageList.GetPending(GetCurIndex()))
        ZQCWindowMgr::PostBackgroundTask(this, [this] { RestorePlace(); });
    if (m_drag)
        PaintDrag(hdc, *m_drag);
    else if (m_pSlideEffect)
        m_pSlideEffect->DrawStep(hdc);
    else if (ZQCFrame* frame = GetCurFrame())
        frame->Paint(hdc);

    ZQCPage::Paint(hdc);
    if (m_pOverlay && !m_pOverlay->IsHidden()) m_pOverlay->Paint(hdc);
}

const ZQCFrame* ZQCGeneralPage::GetScrolledFrame() const
{
    if (IsHidden() || m_drag || m_pSlideEffect || (m_pOverlay && !m_pOverlay->IsHidden())) return nullptr;
    const ZQCFrame* frame = GetCurFrame();
    if (!frame || frame->IsHidden()) return nullptr;

    const RECT area = frame->GetAbsRect();
    const bool covered = std::ranges::any_of(GetChildren(), [&](const ZQCObject* child) {
        return child != frame && !child->IsHidden() && child->GetAbsRect().Intersects(area);
    });
    return covered ? nullptr : frame;
}

void ZQCGeneralPage::PaintDrag(HDC hdc, Drag& drag)
{
    ZQCFrame* frame = GetCurFrame();
    if (!frame) return;
    const int side = drag.direction == Swipe::Left ? 1 : -1;
    ZQCFrame* neighbour = GetPage(GetCurIndex() + side);
    if (!neighbour) {
        frame->Paint(hdc);
        return;
    }

    frame->m_nPaintShiftX = -side * drag.distance;
    frame->Paint(hdc);
    frame->m_nPaintShiftX = 0;

    if (!drag.neighbour) drag.neighbour = std::make_unique<ZQCImage>(TakePagePicture(*neighbour));
    const RECT place = neighbour->GetItemRect();
    drag.neighbour->Draw(hdc, place.left + side * (m_rcItem.Width() - drag.distance), place.top);
}

// Slides

void ZQCGeneralPage::SlideTo(ZQCFrame* from, ZQCFrame* to, SlideKind kind)
{
    // A page that is loaded again was shown by Back or Forward, which slide before it comes.
    const KeptPlace* place = m_PageList.GetReleased(GetCurIndex());
    if (kind == SlideKind::None || (place && to == GetCurFrame())) return;
    ZQCSlideEffect effect(from, to, kind);
    m_pSlideEffect = &effect;
    effect.Run();
    m_pSlideEffect = nullptr;
}

void ZQCGeneralPage::BeginSlide(Swipe direction)
{
    m_drag = Drag{direction, 0, nullptr};
}

/// The frame follows the pen up and down by itself, by scrolling.
void ZQCGeneralPage::SetSlideOffset(int x, int /*y*/)
{
    if (m_drag) m_drag->distance = x;
}

void ZQCGeneralPage::EndSlide()
{
    if (m_drag && m_drag->distance > GetTurnDistance(m_rcItem.Width()))
        ZQCWindowMgr::PostCall(this, m_drag->direction == Swipe::Left ? WM_PAGE_FORWARD : WM_PAGE_BACK);
    m_drag.reset();
}
