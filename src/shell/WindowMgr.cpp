#include "shell/WindowMgr.h"

#include "controls/fields/EditField.h"
#include "controls/fields/InputEdit.h"
#include "foundation/Options.h"
#include "layout/Frame.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Shapes.h"
#include "platform/system/Screen.h"
#include "platform/window/Window.h"
#include "platform/window/WindowDC.h"
#include "shell/BrowserWindow.h"
#include "shell/LableCtrl.h"
#include "shell/ShellIntegration.h"
#include "shell/TimerOwners.h"
#include "shell/TitleBar.h"
#include "shell/menu/MenuBar.h"
#include "ui/FontMgr.h"
#include "ui/LayoutLock.h"
#include "ui/Messages.h"
#include "ui/Metrics.h"
#include "ui/Page.h"

#include <iostream>
#include <utility>

namespace {

/// Of each kind, keys and pen.
constexpr size_t kFlushedInputMessages = 40;

/// A deferred call on its way to the UI thread.
struct ZQCAsyncCall {
    std::optional<LiveRef> target; ///< Without one the call is always delivered.
    std::function<LRESULT()> deliver;
};

std::atomic<HWND> g_hMainWnd = nullptr;
std::atomic<bool> g_bPainting = false;
TimerOwners g_timers;
std::vector<std::unique_ptr<ZQCObject>> g_discarded;
std::unique_ptr<ZQCWindowMgr> g_windowMgr;
bool g_fLeavingPages = false; ///< The windows close at the exit, and their pages are left to the system.

/// Freeing a long page's objects one by one, long after they were made, takes longer than all the rest of
/// the exit. Once removed, a page runs nothing and nothing points into it.
void LeaveDiscardedPages()
{
    for (std::unique_ptr<ZQCObject>& object : g_discarded) {
        if (AsContainer(object.get())) (void)object.release();
    }
    std::erase(g_discarded, nullptr);
}

std::shared_ptr<ZQCAsyncCall> MakeCall(const ZQCObject* target, std::function<LRESULT()> deliver)
{
    return std::make_shared<ZQCAsyncCall>(ZQCAsyncCall{LiveRegistry::Get().Find(target), std::move(deliver)});
}

std::shared_ptr<ZQCAsyncCall> MakeCall(ZQCObject* target, UINT message, WPARAM wParam, LPARAM lParam,
                                       Payload payload)
{
    return MakeCall(target,
                    [=, held = std::move(payload)] { return target->WndProc(message, wParam, lParam); });
}

std::function<LRESULT()> WithoutResult(std::function<void()> task)
{
    return [run = std::move(task)] {
        run();
        return LRESULT{0};
    };
}

bool Post(const std::shared_ptr<ZQCAsyncCall>& call)
{
    return PostMessage(g_hMainWnd, WM_ASYNC_CALL, ToParam(call.get()), 0, call);
}

bool PostBackground(const std::shared_ptr<ZQCAsyncCall>& call)
{
    return PostBackgroundMessage(g_hMainWnd, WM_ASYNC_CALL, ToParam(call.get()), 0, call);
}

LRESULT Deliver(const ZQCAsyncCall& call)
{
    return !call.target || LiveRegistry::Get().IsAlive(*call.target) ? call.deliver() : 0;
}

void OnTimer(uintptr_t id)
{
    if (ZQCObject* owner = g_timers.FindOwner(g_hMainWnd, id)) owner->WndProc(WM_TIMER, id, 0);
}

/// Marks the span of a paint, also of one that throws.
class PaintScope {
public:
    PaintScope() { g_bPainting = true; }
    ~PaintScope() { g_bPainting = false; }
};

} // namespace

void ZQCWindowMgr::SetMainWindow(HWND window)
{
    g_hMainWnd = window;
}

HWND ZQCWindowMgr::GetMainWindow()
{
    return g_hMainWnd;
}

ZQCWindowMgr& ZQCWindowMgr::GetInstance()
{
    if (!g_windowMgr) g_windowMgr = std::make_unique<ZQCWindowMgr>();
    return *g_windowMgr;
}

void ZQCWindowMgr::DestroyInstance(PageMemory pages)
{
    const LayoutLock lock;

    g_fLeavingPages = pages == PageMemory::LeaveToSystem;
    // The views may still ask the manager things as they go.
    while (g_windowMgr && !g_windowMgr->m_vecWindows.empty())
        g_windowMgr->DestroyWindowAt(g_windowMgr->GetWindowCount() - 1);
    g_fLeavingPages = false;
    if (pages == PageMemory::LeaveToSystem) LeaveDiscardedPages();
    FreeDiscarded();

    g_windowMgr.reset();
    g_timers.ClearTimers();
    ZQCFontMgr::DestroyInstance();
}

ZQCWindowMgr::ZQCWindowMgr() = default;

ZQCWindowMgr::~ZQCWindowMgr() = default;

// Live objects

void ZQCWindowMgr::RegisterObject(const ZQCObject* object)
{
    object->m_fRegistered = true;
    LiveRegistry::Get().Add(object);
}

void ZQCWindowMgr::UnregisterObject(const ZQCObject* object)
{
    if (!std::exchange(object->m_fRegistered, false)) return;
    LiveRegistry::Get().Remove(object);
}

bool ZQCWindowMgr::IsObjectAlive(const ZQCObject* object)
{
    return LiveRegistry::Get().Find(object).serial != 0;
}

void ZQCWindowMgr::Discard(std::unique_ptr<ZQCObject> object)
{
    if (!object) return;
    // Telling a long page's objects one by one of their removal takes a good part of the exit. What they
    // hold beyond the page they have recorded as loans, which the page gives back; the other objects are
    // never freed and stay in the live registry, where nothing looks after the windows are closed. (An open
    // list is held by its view, which goes too; the login pages' hooks live on with them.)
    if (ZQCContainer* page = AsContainer(object.get()); page && g_fLeavingPages)
        page->LeaveToSystem();
    else
        object->OnRemoved();
    g_discarded.push_back(std::move(object));
}

void ZQCWindowMgr::LeaveWithPages(std::shared_ptr<const void> memory)
{
    // Never freed: the process ends next, and takes it back far sooner than freeing it would.
    if (g_fLeavingPages) new std::shared_ptr<const void>(std::move(memory));
}

void ZQCWindowMgr::FreeDiscarded()
{
    // A destructor may discard more.
    while (!g_discarded.empty()) {
        const LayoutLock lock;
        std::exchange(g_discarded, {}).clear();
    }
}

// Deferred calls and timers

LRESULT ZQCWindowMgr::SendCall(ZQCObject* target, UINT message, WPARAM wParam, LPARAM lParam, Payload payload)
{
    const auto call = MakeCall(target, message, wParam, lParam, std::move(payload));
    return SendMessage(g_hMainWnd, WM_ASYNC_CALL, ToParam(call.get()), 0, call);
}

bool ZQCWindowMgr::PostCall(ZQCObject* target, UINT message, WPARAM wParam, LPARAM lParam, Payload payload)
{
    return Post(MakeCall(target, message, wParam, lParam, std::move(payload)));
}

bool ZQCWindowMgr::PostTask(const ZQCObject* owner, std::function<void()> task)
{
    return Post(MakeCall(owner, WithoutResult(std::move(task))));
}

bool ZQCWindowMgr::PostBackgroundTask(const ZQCObject* owner, std::function<void()> task)
{
    return PostBackground(MakeCall(owner, WithoutResult(std::move(task))));
}

bool ZQCWindowMgr::PostTask(std::function<void()> task)
{
    return Post(std::make_shared<ZQCAsyncCall>(ZQCAsyncCall{std::nullopt, WithoutResult(std::move(task))}));
}

bool ZQCWindowMgr::SetTimer(ZQCObject* owner, uintptr_t id, Milliseconds period)
{
    return g_timers.Set(g_hMainWnd, owner, id, period);
}

bool ZQCWindowMgr::KillTimer(const ZQCObject* owner, uintptr_t id)
{
    return g_timers.Kill(g_hMainWnd, owner, id);
}

bool ZQCWindowMgr::FindTimer(const ZQCObject* owner, uintptr_t id)
{
    const ZQCObject* holder = g_timers.FindOwner(g_hMainWnd, id);
    return holder && (!owner || holder == owner);
}

// Routing

LRESULT ZQCWindowMgr::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        const LayoutLock lock;
        return Route(window, message, wParam, lParam);
    } catch (const std::exception& failure) {
        std::cerr << "in filter: " << failure.what() << '\n';
        return 0;
    }
}

LRESULT ZQCWindowMgr::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: OnPaint(window); return 1;
    case WM_TIMER: OnTimer(wParam); return 1;
    case WM_ASYNC_CALL:
        if (const auto* call = FromParam<ZQCAsyncCall>(wParam)) return Deliver(*call);
        break;
    case WM_TAB_SELECTED: SwitchWindow(static_cast<int>(wParam), false); return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: NoteKeyDown(wParam); break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (!NoteKeyUp(wParam)) return 1;
        break;
    default: break;
    }

    if (ZQCPage* view = GetCurrentView(); view && view->WndProc(message, wParam, lParam)) return 1;
    return DefWindowProc(window, message, wParam, lParam);
}

void ZQCWindowMgr::NoteKeyDown(WPARAM key)
{
    if (key == VK_RETURN) m_enterDownView = GetCurrentView();
    if (key == VK_UP || key == VK_DOWN) ++m_nArrowRepeat;
}

/// False for the release of an Enter whose press went to a menu, a dialog or another view, such as a screen
/// that closed on the press: the view now in front must not act on it.
bool ZQCWindowMgr::NoteKeyUp(WPARAM key)
{
    if (key == VK_UP || key == VK_DOWN) m_nArrowRepeat = 0;
    return key != VK_RETURN || std::exchange(m_enterDownView, std::nullopt) == GetCurrentView();
}

// Painting

void ZQCWindowMgr::Redraw(bool force)
{
    // A worker's change may have come too late for the paint that is running.
    if (force || !g_bPainting || !IsUiThread()) InvalidateRect(g_hMainWnd);
}

void ZQCWindowMgr::RedrawScrolled(const ZQCContainer& content)
{
    if (g_bPainting) return;
    const ZQCPage* view = GetInstance().GetCurrentView();
    if (view && view->GetScrolledFrame() == &content)
        InvalidateRect(g_hMainWnd, content.GetAbsRect());
    else
        InvalidateRect(g_hMainWnd);
}

void ZQCWindowMgr::UpdateNow()
{
    UpdateWindow(g_hMainWnd);
}

void ZQCWindowMgr::RedrawNow()
{
    Redraw();
    UpdateNow();
}

void ZQCWindowMgr::OnPaint(HWND window)
{
    const PaintScope painting;
    ZQCPage* view = GetCurrentView();
    if (view && view->m_fHideSipButton && !GetInputEdit()) LowerInputPanel();

    // The window keeps its own pixels and is shown only afterwards, so it is its own back buffer. What it
    // showed counts only once this paint has come to its end.
    const std::optional<PaintedState> last = std::exchange(m_lastPaint, std::nullopt);
    {
        const WindowDC hdc(window);
        if (!view || !last || !PaintScrolled(hdc, window, *view, *last)) {
            FillRect(hdc, GetClientRect(window), kWhite);
            if (view) view->Paint(hdc);
        }
    }
    NotePainted(window, view);

    // Scrolling and late pictures move a field without telling it.
    if (const ZQCEditField* field = GetInputEditOwner()) field->PlaceEdit();
}

/// Paints after a mere scroll of the view's frame by moving what shows of it, when all that was asked for
/// is that frame and all else is as the last paint left it. Gives false, having drawn nothing, otherwise.
bool ZQCWindowMgr::PaintScrolled(HDC hdc, HWND window, ZQCPage& view, const PaintedState& last)
{
    const ZQCFrame* frame = view.GetScrolledFrame();
    if (!frame || !frame->IsLayoutSettled()) return false;

    const RECT area = frame->GetAbsRect();
    const PaintedState now{&view, frame, frame->GetScrollPos(), area, GetClientRect(window)};
    PaintedState unmoved = last;
    unmoved.scrollPos = now.scrollPos;
    if (GetUpdateRect(window) != area || now != unmoved) return false;
    const int dy = now.scrollPos - last.scrollPos;
    if (dy == 0 || std::abs(dy) >= area.Height()) return false;

    // The scroll bar stays where it is and is painted anew with the uncovered strip.
    const RECT bar = frame->GetBarStrip();
    const RECT moved{area.left, area.top, bar.left, area.bottom};
    ScrollDC(hdc, dy, moved);
    const RECT uncovered = dy > 0 ? RECT{moved.left, moved.top, moved.right, moved.top + dy}
                                  : RECT{moved.left, moved.bottom + dy, moved.right, moved.bottom};
    for (const RECT& part : {uncovered, bar}) {
        const ClipScope clip(hdc, part);
        FillRect(hdc, part, kWhite);
        view.Paint(hdc);
    }
    return true;
}

void ZQCWindowMgr::NotePainted(HWND window, const ZQCPage* view)
{
    if (const ZQCFrame* frame = view ? view->GetScrolledFrame() : nullptr)
        m_lastPaint =
            PaintedState{view, frame, frame->GetScrollPos(), frame->GetAbsRect(), GetClientRect(window)};
}

void ZQCWindowMgr::Relayout(LPARAM lParam)
{
    const LayoutLock lock;
    for (ZQCPage* view : GetAllViews()) {
        if (IsObjectAlive(view)) view->WndProc(WM_SETTINGCHANGE, SETTINGCHANGE_RESET, lParam);
    }
    PlaceTabBar();
}

// Metrics

void ZQCWindowMgr::InitTextMetrics()
{
    m_nLineHeight = GetSystemFont()->GetMetrics().LineHeight();
    ZQCFontMgr::SetBaseFont(GetSystemFont());
    ZQCFontMgr::GetInstance();
}

RECT ZQCWindowMgr::GetMargins()
{
    return {Scale(4), Scale(4), Scale(3), Scale(3)};
}

int GetTaskBarHeight()
{
    return ZQCOptions::GetInstance().m_bFullScreen ? 0 : GetSystemTaskBarHeight();
}

int GetTitleBarHeight()
{
    const ZQCPage* view = ZQCWindowMgr::GetInstance().GetCurrentView();
    const ZQCTitleBar& bar = ZQCTitleBar::GetInstance();
    if (bar.IsHidden() || (view && view->ShowsStartTabs()) || !ZQCTitleBar::IsAllowed()) return 0;
    return bar.m_nFixedHeight;
}

int GetTabBarHeight()
{
    return ZQCLableCtrl::GetInstance().IsHidden() ? 0 : TabBarHeight();
}

SIZE GetPageSize()
{
    const RECT screen = GetScreenRect();
    return {screen.Width(), screen.Height() - GetTaskBarHeight()};
}

void FitMainWindow()
{
    const SIZE page = GetPageSize();
    MoveWindow(g_hMainWnd, RECT::At(0, GetTaskBarHeight(), page.cx, page.cy));
}

void PlaceTabBar()
{
    const SIZE page = GetPageSize();
    ZQCLableCtrl::GetInstance().Move(0, page.cy - SoftKeyBarHeight() - TabBarHeight(), page.cx,
                                     TabBarHeight());
}

void FlushInputMessages()
{
    DiscardInputMessages(kFlushedInputMessages);

    // The pen's release may have been among them, and it is the release that ends a page's capture.
    if (GetCapture() == g_hMainWnd) ReleaseCapture();
}
