/*
 * Shows a list of items in a window of its own and posts the chosen command to the owner. The
 * constructor lays out one row for each item, and painting and hit testing use the same index into
 * both. Track holds the focus and the capture while a modal loop runs; keys and pen move
 * m_current, and ChooseCurrent turns it into the result. Losing the focus or the capture closes
 * the menu with nothing chosen.
 */
#include "platform/system/PopupMenu.h"

#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/system/Look.h"
#include "platform/system/Screen.h"
#include "platform/window/Window.h"
#include "platform/window/WindowDC.h"

namespace {

// In units.
constexpr int kFrame = 1;
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 5;
constexpr int kTextIndent = 12;
constexpr int kLeastWidth = 80;

constexpr int kNoItem = -1;

bool IsSeparator(const MenuItem& item)
{
    return item.text.empty();
}

bool CanBeChosen(const MenuItem& item)
{
    return item.enabled && !IsSeparator(item);
}

/// Opens down and to the right of the point, or the other way where the screen ends.
RECT PlaceOnScreen(SIZE size, POINT point)
{
    const RECT screen = GetScreenRect();
    // On a screen of 240 by 320, a menu of 100 by 90 at (200, 300) is pushed left to x = 140 and
    // opens upwards from y = 210. The bounds at 0 keep the top left corner visible when the menu
    // is too large.
    const int x = std::min(point.x, screen.right - size.cx);
    const int y = point.y + size.cy <= screen.bottom ? point.y : point.y - size.cy;
    return RECT::At(std::max(x, 0), std::max(y, 0), size.cx, size.cy);
}

class PopupMenu {
public:
    explicit PopupMenu(std::span<const MenuItem> items) : m_items(items)
    {
        int width = Units(kLeastWidth);
        for (const MenuItem& item : items)
            width = std::max(width, GetSystemFont()->GetWidth(item.text) + Units(2 * kTextIndent));

        int y = Units(kFrame);
        for (const MenuItem& item : items) {
            m_rows.push_back(
                RECT::At(Units(kFrame), y, width, Units(IsSeparator(item) ? kSeparatorHeight : kItemHeight)));
            y = m_rows.back().bottom;
        }
        // y already counts the upper frame, so only the lower one is added, while the width needs
        // both. Two items around a separator, at one pixel a unit, end at y = 50 and give a height
        // of 51.
        m_size = {width + Units(2 * kFrame), y + Units(kFrame)};
    }

    /// The chosen item, or null.
    const MenuItem* Track(POINT point, HWND owner)
    {
        HWND previousFocus = GetFocus();
        m_window = CreateWindowEx({.className = kMenuWindowClass,
                                   .style = WS_VISIBLE | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                                   .rect = PlaceOnScreen(m_size, point),
                                   .parent = owner,
                                   .procedure = [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
                                       return WndProc(message, wParam, lParam);
                                   }});
        SetFocus(m_window);
        // Brings in presses outside the menu too, which is how OnPenUp can close it.
        SetCapture(m_window);
        RunModalLoop([this] { return m_isOver || !IsWindow(m_window); });

        // If the menu closed because the focus went elsewhere, the focus is left there.
        if (GetFocus() == m_window) SetFocus(previousFocus);
        DestroyWindow(m_window);
        return m_chosen;
    }

private:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_PAINT: Paint(); break;
        case WM_KEYDOWN: OnKeyDown(wParam); break;
        case WM_LBUTTONDOWN: OnPenDown(PenPoint(lParam)); break;
        case WM_MOUSEMOVE: OnPenMove(PenPoint(lParam)); break;
        case WM_LBUTTONUP: OnPenUp(PenPoint(lParam)); break;
        // Other changes of settings, such as that of the input panel, leave the menu open.
        case WM_SETTINGCHANGE: m_isOver |= wParam == SETTINGCHANGE_RESET; break;
        case WM_SYSKEYDOWN:
        case WM_CANCELMODE:
        case WM_KILLFOCUS:
        case WM_CAPTURECHANGED: m_isOver = true; break;
        default: break;
        }
        return 0;
    }

    void Paint() const
    {
        const WindowDC hdc(m_window);
        Rectangle(hdc, GetClientRect(m_window), {SystemLook::kMenuFrame, Units(kFrame)},
                  SystemLook::kMenuBack);
        for (int index = 0; index < Count(m_items); ++index)
            PaintItem(hdc, m_items[index], m_rows[index], index == m_current);
    }

    static void PaintItem(HDC hdc, const MenuItem& item, const RECT& row, bool isCurrent)
    {
        if (IsSeparator(item)) {
            FillRect(hdc, RECT::At(row.left, row.Centre().y, row.Width(), Units(1)), SystemLook::kSeparator);
            return;
        }
        SetTextColor(hdc, item.enabled ? SystemLook::kMenuText : kGrayTextColor);
        if (isCurrent) {
            FillRect(hdc, row, SystemLook::kHighlight);
            SetTextColor(hdc, SystemLook::kHighlightText);
        }
        DrawText(hdc, item.text, row.Inflated(-Units(kTextIndent), 0), DT_VCENTER);
    }

    void OnKeyDown(WPARAM key)
    {
        if (key == VK_UP) MoveCurrent(-1);
        if (key == VK_DOWN) MoveCurrent(1);
        if (key == VK_RETURN) ChooseCurrent();
    }

    void OnPenDown(POINT point)
    {
        // Set only by a press that this window saw, so moves and a release without one are
        // ignored.
        m_isPenDown = true;
        OnPenMove(point);
    }

    // The pen that was held to open the menu chooses nothing when it lifts.
    void OnPenMove(POINT point)
    {
        if (m_isPenDown) SetCurrent(ItemAt(point));
    }

    void OnPenUp(POINT point)
    {
        if (!m_isPenDown) return;

        // The place of the release decides: over a separator or a disabled item nothing is
        // current, and the menu stays open. Outside the window it closes.
        OnPenMove(point);
        m_isPenDown = false;
        ChooseCurrent();
        if (!GetClientRect(m_window).Contains(point.x, point.y)) m_isOver = true;
    }

    int ItemAt(POINT point) const
    {
        for (int index = 0; index < Count(m_items); ++index) {
            if (m_rows[index].Contains(point.x, point.y) && CanBeChosen(m_items[index])) return index;
        }
        return kNoItem;
    }

    void MoveCurrent(int direction)
    {
        const int count = Count(m_items);
        // With nothing current, down goes from -1 to 0, the first item. Up has to start from 0 to
        // wrap to the last, as -1 would lead to the last but one.
        int index = m_current == kNoItem && direction < 0 ? 0 : m_current;
        // One round at most, so a menu in which nothing can be chosen keeps its state, and an
        // empty one never reaches the remainder by zero.
        for (int tries = 0; tries < count; ++tries) {
            index = (index + direction + count) % count;
            if (CanBeChosen(m_items[index])) return SetCurrent(index);
        }
    }

    void SetCurrent(int index)
    {
        m_current = index;
        InvalidateRect(m_window);
    }

    void ChooseCurrent()
    {
        // Return before any item is current leaves the menu open.
        if (m_current == kNoItem) return;
        m_chosen = &m_items[m_current];
        m_isOver = true;
    }

    std::span<const MenuItem> m_items;
    std::vector<RECT> m_rows;
    SIZE m_size;
    HWND m_window = nullptr;
    int m_current = kNoItem;
    // Points into the caller's items, so it stays valid after this object has gone.
    const MenuItem* m_chosen = nullptr;
    bool m_isPenDown = false;
    bool m_isOver = false;
};

} // namespace

void TrackPopupMenuEx(std::span<const MenuItem> items, POINT point, HWND owner)
{
    // Posted, not sent, so the owner handles the command after the menu window is destroyed.
    if (const MenuItem* chosen = PopupMenu(items).Track(point, owner))
        PostMessage(owner, WM_COMMAND, chosen->command);
}
