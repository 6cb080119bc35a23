/*
 * Carries out calls on windows by changing the WindowRecord found for a handle, then tells the
 * window through SendMessage and the screen through the compositor's stale mark. Creation puts the
 * record in the Desktop's tree before its procedure exists. Destruction marks it dying first and
 * removes it late, so handlers still find it in between. Invalidate only notes that a paint is
 * wanted; the compositor takes the request later and sends WM_PAINT.
 */
#include "platform/window/Window.h"

#include "platform/gdi/Shapes.h"
#include "platform/system/TaskBar.h"
#include "platform/window/Caret.h"
#include "platform/window/WindowDC.h"
#include "platform/window/core/Desktop.h"

#include <utility>

namespace {

constexpr LRESULT kRefused = -1;

WindowPtr Find(HWND window)
{
    return Desktop::Get().windows.Find(window);
}

WindowPtr MakeRecord(const CREATESTRUCT& creation)
{
    const WindowPtr parent = Find(creation.parent);
    const bool needsParent = creation.parent || (creation.style & WS_CHILD) != 0;
    // A dying parent may already have destroyed its dependants, and a new one would outlive it.
    if (needsParent && (!parent || parent->dying)) return nullptr;

    auto window = std::make_shared<WindowRecord>();
    window->parent = creation.parent;
    window->className = creation.className;
    // Visibility is kept in the record's shown flag, which ShowWindow sets after WM_CREATE, so the
    // stored style never has WS_VISIBLE.
    window->style = creation.style & ~WS_VISIBLE;
    if (parent) window->style |= parent->style & WS_EX_TOPMOST;
    window->id = creation.id;
    window->rect = creation.rect;
    window->text = creation.text;
    return window;
}

WNDPROC MakeObject(WindowRecord& window, const WindowFactory& factory)
{
    window.object = factory(window.handle);
    // The procedure only refers to the object. The record owns it, and DispatchMessage holds the
    // record during a call.
    return [&object = *window.object](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
        return object.WndProc(message, wParam, lParam);
    };
}

void DestroyDependants(HWND window, bool children)
{
    for (const WindowPtr& dependant : Desktop::Get().windows.Dependants(window)) {
        if (dependant->IsChild() == children) DestroyWindow(dependant->handle);
    }
}

} // namespace

// Life

HWND CreateWindowEx(CREATESTRUCT creation)
{
    Desktop& desktop = Desktop::Get();
    const auto windowClass = desktop.classes.find(creation.className);
    if (!creation.procedure && windowClass == desktop.classes.end()) return nullptr;

    const WindowPtr window = MakeRecord(creation);
    if (!window) return nullptr;

    // The record joins the tree first, because MakeObject passes its handle to the factory. Until
    // the procedure is set, DispatchMessage answers 0 for this window.
    desktop.windows.Add(window);
    window->procedure = std::make_shared<WNDPROC>(
        creation.procedure ? std::move(creation.procedure) : MakeObject(*window, windowClass->second));

    if (SendMessage(window->handle, WM_CREATE) == kRefused) DestroyWindow(window->handle);
    if (creation.style & WS_VISIBLE) ShowWindow(window->handle, SW_SHOW);
    // The window may have been refused, or destroyed by one of its own handlers. Holding the
    // record lets dying be read even after its removal.
    return window->dying ? nullptr : window->handle;
}

void DestroyWindow(HWND window)
{
    const WindowPtr record = Find(window);
    // Only the first call goes on, so one made by the WM_DESTROY handler does nothing.
    if (!record || std::exchange(record->dying, true)) return;

    Desktop& desktop = Desktop::Get();
    record->shown = false;
    desktop.compositor.MarkStale();
    desktop.focus.Withdraw(*record);
    // Owned windows go before WM_DESTROY and children after it, so that the handler still finds
    // the children.
    DestroyDependants(window, /*children=*/false);
    SendMessage(window, WM_DESTROY);
    DestroyDependants(window, /*children=*/true);
    DestroyCaret(window);

    // Removal must come before KillAll. SetTimer on another thread sets its timer and then looks
    // for the window: either it finds the window gone and kills the timer itself, or the timer is
    // already there for KillAll.
    desktop.windows.Remove(record);
    desktop.timers.KillAll(window);
    desktop.queue.DropIf([window](const QueuedMessage& entry) { return entry.message.hwnd == window; });
}

bool IsWindow(HWND window)
{
    return Find(window) != nullptr;
}

HWND FindWindow(std::u16string_view className)
{
    HWND frontmost = nullptr;
    // The windows come from back to front, so the last match is the frontmost.
    for (const WindowPtr& window : Desktop::Get().windows.All()) {
        if (!window->IsChild() && window->className == className) frontmost = window->handle;
    }
    return frontmost;
}

HWND GetParent(HWND window)
{
    const WindowPtr record = Find(window);
    return record ? record->parent : nullptr;
}

HWND GetDlgItem(HWND parent, int id)
{
    for (const WindowPtr& window : Desktop::Get().windows.Dependants(parent)) {
        if (window->IsChild() && window->id == id) return window->handle;
    }
    return nullptr;
}

uint32_t GetWindowStyle(HWND window)
{
    const WindowPtr record = Find(window);
    return record ? record->style : 0;
}

WNDPROC SubclassWindow(HWND window, WNDPROC procedure)
{
    const WindowPtr record = Find(window);
    if (!record) return DefWindowProc;
    // A new function object takes the place of the old one, which is not assigned to, since
    // DispatchMessage may be running it.
    return *std::exchange(record->procedure, std::make_shared<WNDPROC>(std::move(procedure)));
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE) DestroyWindow(window);
    if (message == WM_PAINT) FillRect(WindowDC(window), GetClientRect(window), kWhite);
    return message == WM_CTLCOLOREDIT ? kNoColor : 0;
}

void SetWindowText(HWND window, std::u16string_view text)
{
    const WindowPtr record = Find(window);
    if (!record) return;

    record->text = text;
    if (!record->IsChild()) TaskBar::Refresh();
    SendMessage(window, WM_SETTEXT);
}

std::u16string GetWindowText(HWND window)
{
    const WindowPtr record = Find(window);
    return record ? record->text : u"";
}

void RegisterClass(std::u16string_view className, WindowFactory factory)
{
    Desktop::Get().classes[std::u16string(className)] = std::move(factory);
}

std::shared_ptr<WindowObject> GetWindowObject(HWND window)
{
    const WindowPtr record = Find(window);
    return record ? record->object : nullptr;
}

// Place

RECT GetWindowRect(HWND window)
{
    return Desktop::Get().windows.ScreenRect(window);
}

RECT GetClientRect(HWND window)
{
    const RECT rect = GetWindowRect(window);
    return {0, 0, rect.Width(), rect.Height()};
}

POINT ClientToScreen(HWND window, POINT point)
{
    const RECT rect = GetWindowRect(window);
    return {point.x + rect.left, point.y + rect.top};
}

POINT ScreenToClient(HWND window, POINT point)
{
    const RECT rect = GetWindowRect(window);
    return {point.x - rect.left, point.y - rect.top};
}

void MoveWindow(HWND window, const RECT& rect)
{
    const WindowPtr record = Find(window);
    if (!record || record->rect == rect) return;

    Desktop& desktop = Desktop::Get();
    // The pixels are kept, so a mere move needs no paint. From (0, 0, 100, 50) to (10, 0, 110, 50)
    // the size stays 100 by 50, and only WM_WINDOWPOSCHANGED is sent. To (0, 0, 120, 50) the width
    // changes, so a paint request and WM_SIZE come first.
    const bool resized = record->rect.Size() != rect.Size();
    desktop.windows.Move(*record, rect);
    desktop.compositor.MarkStale();
    if (resized) {
        InvalidateRect(window);
        SendMessage(window, WM_SIZE, 0, MAKELPARAM(rect.Width(), rect.Height()));
    }
    SendMessage(window, WM_WINDOWPOSCHANGED);
}

void SetWindowRgn(HWND window, const Region& region)
{
    const WindowPtr record = Find(window);
    if (!record) return;

    record->shape = region;
    Desktop::Get().compositor.MarkStale();
}

void ShowWindow(HWND window, ShowCommand command)
{
    const bool show = command == SW_SHOW;
    const WindowPtr record = Find(window);
    // Dying is tested before the exchange, so a window being destroyed is not marked as shown
    // again.
    if (!record || record->dying || std::exchange(record->shown, show) == show) return;

    Desktop& desktop = Desktop::Get();
    desktop.compositor.MarkStale();
    if (!show) {
        desktop.focus.Withdraw(*record);
        return;
    }
    InvalidateRect(window);
    if (record->IsChild()) return;
    desktop.windows.BringToFront(window);
    desktop.focus.Activate(window);
}

bool IsWindowVisible(HWND window)
{
    return Desktop::Get().windows.IsVisible(window);
}

// Input

void EnableWindow(HWND window, bool enable)
{
    const WindowPtr record = Find(window);
    if (!record) return;

    record->enabled = enable;
    // The capture may be held by a window inside this one, and would go on bringing the pen to it.
    if (!enable && Desktop::Get().windows.IsInside(GetCapture(), window)) ReleaseCapture();
}

void SetFocus(HWND window)
{
    Desktop::Get().focus.SetFocus(window);
}

HWND GetFocus()
{
    return Desktop::Get().focus.Focus();
}

HWND GetForegroundWindow()
{
    return Desktop::Get().focus.Foreground();
}

void SetCapture(HWND window)
{
    if (const WindowPtr record = Find(window); record && !record->dying)
        Desktop::Get().focus.SetCapture(window);
}

void ReleaseCapture()
{
    Desktop::Get().focus.SetCapture(nullptr);
}

HWND GetCapture()
{
    return Desktop::Get().focus.Capture();
}

void RegisterHotKey(HWND window, int key)
{
    if (const WindowPtr record = Find(window)) record->hotKeys.push_back(key);
}

// Painting

namespace {

/// `rect` none is the whole window.
void Invalidate(HWND window, std::optional<RECT> rect)
{
    const WindowPtr record = Find(window);
    if (!record) return;

    bool wake = false;
    {
        // Compositor::Paint clears needsPaint and takes updateRect under the same lock, so a
        // request counts wholly for one paint or for the next.
        const std::lock_guard lock(record->updateMutex);
        const bool waiting = record->needsPaint.exchange(true);
        // While needsPaint is set, an empty updateRect means the whole window. Requests for (0, 0,
        // 10, 10) and (20, 20, 30, 30) give (0, 0, 30, 30); one for the whole window then empties
        // it, and later rectangles leave it empty.
        if (!waiting)
            record->updateRect = rect;
        else if (record->updateRect && rect)
            record->updateRect = record->updateRect->Union(*rect);
        else
            record->updateRect.reset();
        wake = !waiting;
    }
    if (wake) Desktop::Get().Wake();
}

} // namespace

void InvalidateRect(HWND window)
{
    Invalidate(window, std::nullopt);
}

void InvalidateRect(HWND window, const RECT& rect)
{
    Invalidate(window, rect);
}

RECT GetUpdateRect(HWND window)
{
    const WindowPtr record = Find(window);
    if (!record) return {};
    const RECT all = GetClientRect(window);
    // Compositor::Paint moved the request here before WM_PAINT, so requests made during the paint
    // do not alter the answer. A request may reach past the window's edges, hence the
    // intersection.
    return record->paintRect ? record->paintRect->Intersection(all) : all;
}

void UpdateWindow(HWND window)
{
    // To Compositor::Paint null means no limit to one window, and it would paint all that wait and
    // show.
    if (!window) return;

    Desktop& desktop = Desktop::Get();
    desktop.compositor.Paint(window);
    desktop.Present();
}
