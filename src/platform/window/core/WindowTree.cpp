/*
 * Keeps all windows in one flat list, back to front, in which only the parent handle ties a window
 * to another. Most questions about a window are answered from Ancestry, the chain from the window
 * out to its top level, and the list itself is read through copies that share the records.
 * FrontToBack turns the list into the shown windows with the part of the screen that each may
 * cover, which WindowAt then searches for a point.
 */
#include "platform/window/core/WindowTree.h"

#include "platform/system/Screen.h"

void WindowTree::Add(const WindowPtr& window)
{
    const std::lock_guard lock(m_mutex);
    // Handles are serial numbers that grow with each window, and MainWindow compares them to find
    // the oldest. A new window goes to the end of the list, which is the front.
    window->handle = FromParam<Window>(++m_lastSerial);
    m_windows.push_back(window);
}

void WindowTree::Remove(const WindowPtr& window)
{
    const std::lock_guard lock(m_mutex);
    std::erase(m_windows, window);
}

void WindowTree::Move(WindowRecord& window, const RECT& rect)
{
    const std::lock_guard lock(m_mutex);
    window.rect = rect;
}

void WindowTree::BringToFront(HWND window)
{
    {
        const std::lock_guard lock(m_mutex);
        const auto place = std::ranges::find(m_windows, window, &WindowRecord::handle);
        if (place == m_windows.end()) return;
        // Moves the window to the end and keeps the order of the others: A B C D with B raised
        // becomes A C D B.
        std::rotate(place, place + 1, m_windows.end());
    }
    // The dependants follow in their old order, so each ends up in front of the window it depends
    // on. Dependants returns a copy, which the reordering does not disturb.
    for (const WindowPtr& dependant : Dependants(window))
        BringToFront(dependant->handle);
}

WindowPtr WindowTree::Find(HWND window) const
{
    const std::lock_guard lock(m_mutex);
    const auto place = std::ranges::find(m_windows, window, &WindowRecord::handle);
    return place == m_windows.end() ? nullptr : *place;
}

std::vector<WindowPtr> WindowTree::All() const
{
    const std::lock_guard lock(m_mutex);
    return m_windows;
}

std::vector<WindowPtr> WindowTree::Dependants(HWND window) const
{
    std::vector<WindowPtr> windows = All();
    std::erase_if(windows, [window](const WindowPtr& other) { return other->parent != window; });
    return windows;
}

std::vector<WindowPtr> WindowTree::Ancestry(HWND window) const
{
    std::vector<WindowPtr> ancestry;
    while (const WindowPtr record = Find(window)) {
        ancestry.push_back(record);
        // A window without WS_CHILD ends the chain even when it has a parent, so an owned window
        // does not count as inside its owner, nor is it hidden or disabled with it.
        window = record->IsChild() ? record->parent : nullptr;
    }
    return ancestry;
}

RECT WindowTree::ScreenRect(HWND window) const
{
    const std::vector<WindowPtr> ancestry = Ancestry(window);
    if (ancestry.empty()) return {};

    // Move writes the rectangles under this lock, so they are read under it too. A child at 5, 5
    // in a window at 100, 50 comes out at 105, 55.
    const std::lock_guard lock(m_mutex);
    RECT rect = ancestry.front()->rect;
    for (const WindowPtr& outer : std::span(ancestry).subspan(1))
        rect = rect.Offset(outer->rect.left, outer->rect.top);
    return rect;
}

WindowPtr WindowTree::TopLevel(HWND window) const
{
    const std::vector<WindowPtr> ancestry = Ancestry(window);
    return ancestry.empty() ? nullptr : ancestry.back();
}

bool WindowTree::IsInside(HWND window, HWND outer) const
{
    // A window counts as inside itself, which FocusTracker needs to take the focus from the very
    // window that is hidden.
    return std::ranges::count(Ancestry(window), outer, &WindowRecord::handle) != 0;
}

bool WindowTree::IsVisible(HWND window) const
{
    const std::vector<WindowPtr> ancestry = Ancestry(window);
    // all_of holds for an empty chain, so without the first test an unknown window would count as
    // visible.
    return !ancestry.empty() && std::ranges::all_of(ancestry, &WindowRecord::shown);
}

bool WindowTree::IsEnabled(HWND window) const
{
    const std::vector<WindowPtr> ancestry = Ancestry(window);
    return !ancestry.empty() && std::ranges::all_of(ancestry, &WindowRecord::enabled);
}

std::vector<WindowTree::Placed> WindowTree::FrontToBack() const
{
    std::vector<Placed> placed;
    const std::vector<WindowPtr> windows = All();
    // Topmost windows are placed in the second pass, so after the reversal they come first,
    // wherever they stand in the list.
    for (const bool topmost : {false, true}) {
        for (const WindowPtr& window : windows) {
            if (!window->IsChild() && window->Has(WS_EX_TOPMOST) == topmost)
                Place(window, GetScreenRect(), placed);
        }
    }
    std::ranges::reverse(placed);
    return placed;
}

void WindowTree::Place(const WindowPtr& window, const Region& bounds, std::vector<Placed>& backToFront) const
{
    // Its children are left out with it, whatever their own state.
    if (!window->shown) return;

    const RECT rect = ScreenRect(window->handle);
    // The shape is in the window's own coordinates, so the area is cut at the origin and then
    // moved back: 100, 50 to 200, 150 is cut as 0, 0 to 100, 100.
    Region area = rect.Offset(-rect.left, -rect.top);
    if (window->shape) area.Intersect(*window->shape);
    area.Offset(rect.left, rect.top);
    area.Intersect(bounds);
    backToFront.push_back({window, rect, area});

    for (const WindowPtr& dependant : Dependants(window->handle)) {
        // A child is cut to what its parent may cover, and placed after it, so it lies in front of
        // it. Owned windows are left to FrontToBack, which places them as top-level windows.
        if (dependant->IsChild()) Place(dependant, area, backToFront);
    }
}

HWND WindowTree::WindowAt(POINT point) const
{
    for (const Placed& placed : FrontToBack()) {
        if (placed.area.Contains(point.x, point.y)) return placed.window->handle;
    }
    return nullptr;
}

// Null when each window without a parent has WS_EX_NOACTIVATE, or there is none.
HWND WindowTree::MainWindow() const
{
    HWND oldest = nullptr;
    for (const WindowPtr& window : Dependants(nullptr)) {
        if (window->Has(WS_EX_NOACTIVATE)) continue;
        if (!oldest || ToParam(window->handle) < ToParam(oldest)) oldest = window->handle;
    }
    return oldest;
}
