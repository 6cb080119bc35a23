/*
 * Turns a raw input into the message for one window. Pen input goes to the capture or else to the
 * window under the point, and keys go to the focus, but a system key is first offered to a focused
 * menu and then to a window that lists it among its hot keys. A press that went out as a hot key
 * is remembered, so that RouteKeyUp sends its release the same way.
 */
#include "platform/window/core/InputRouter.h"

#include "platform/window/Caret.h"

namespace {

bool IsSystemKey(int key)
{
    return key == VK_F1 || key == VK_F2 || key == VK_TBACK;
}

/// 0 for a key that types nothing.
char16_t CharacterOf(int key)
{
    if (key == VK_F8) return u'*';
    if (key == VK_F9) return u'#';
    // The codes of these keys equal their characters: VK_RETURN is 13, the carriage return, and
    // the digit keys are '0' to '9'.
    const bool isItsOwnCharacter = key == VK_RETURN || (key >= '0' && key <= '9');
    return isItsOwnCharacter ? static_cast<char16_t>(key) : 0;
}

/// In a text, * and # are characters and not the shortcuts that they are elsewhere.
bool OnlyTypes(int key)
{
    return (key == VK_F8 || key == VK_F9) && GetCaretPos();
}

MSG HotKey(HWND window, int key, int modifiers)
{
    return {window, WM_HOTKEY, static_cast<WPARAM>(key), MAKELPARAM(modifiers, key)};
}

} // namespace

MSG InputRouter::Route(const MSG& input)
{
    switch (input.message) {
    case WM_KEYDOWN: return RouteKeyDown(static_cast<int>(input.wParam), input.lParam);
    case WM_KEYUP: return RouteKeyUp(static_cast<int>(input.wParam));
    case WM_CHAR: return ToFocus(WM_CHAR, input.wParam);
    default: return RoutePen(input);
    }
}

MSG InputRouter::RoutePen(const MSG& input)
{
    const POINT onScreen = PenPoint(input.lParam);
    HWND window = m_focus.Capture() ? m_focus.Capture() : m_windows.WindowAt(onScreen);
    if (!m_windows.IsEnabled(window)) return {};

    // The window is activated before it gets the press. While the pen is captured, a press leaves
    // the foreground and the focus alone.
    if (input.message == WM_LBUTTONDOWN && !m_focus.Capture()) m_focus.Activate(window);
    const POINT point = ScreenToClient(window, onScreen);
    // The point becomes relative to the client area: when that starts at 10, 20 on the screen, a
    // touch at 15, 50 arrives as 5, 30.
    return {window, input.message, input.wParam, MAKELPARAM(point.x, point.y)};
}

MSG InputRouter::RouteKeyDown(int key, LPARAM flags)
{
    if (IsSystemKey(key)) return RouteSystemKeyDown(key, (flags & kKeyRepeats) != 0);

    const char16_t character = CharacterOf(key);
    MSG typed = ToFocus(WM_CHAR, character);
    if (OnlyTypes(key)) return typed;

    // One press gives two messages: '5' returns WM_KEYDOWN now, and its WM_CHAR goes to the head
    // of the queue, before anything that already waits. It must have a window, for the queue takes
    // an entry without one for raw input, which would be routed again.
    if (character && typed.hwnd) m_queue.PushFront({std::move(typed)});
    return ToFocus(WM_KEYDOWN, key, flags);
}

MSG InputRouter::RouteSystemKeyDown(int key, bool repeats)
{
    const bool deletes = key == VK_TBACK && GetCaretPos();
    // Other repeats end here, before m_hotKeysDown is touched, so the release of a held hot key
    // still finds its entry.
    if (repeats && !deletes) return {};

    // This press may go elsewhere than the one before, so an entry that is left from that must not
    // decide about its release.
    m_hotKeysDown.erase(key);
    if (IsMenuFocused())
        return key == VK_TBACK ? ToFocus(WM_SYSKEYDOWN, VK_ESCAPE) : ToFocus(WM_CANCELMODE, 0);

    if (HWND window = FindHotKeyWindow(key)) {
        m_hotKeysDown.insert(key);
        return HotKey(window, key, 0);
    }
    return deletes ? ToFocus(WM_CHAR, VK_BACK) : ToFocus(WM_KEYDOWN, key);
}

MSG InputRouter::RouteKeyUp(int key)
{
    // The window is looked up afresh, since the foreground may have changed after the press.
    if (m_hotKeysDown.erase(key)) return HotKey(FindHotKeyWindow(key), key, MOD_KEYUP);
    if (IsSystemKey(key) || OnlyTypes(key)) return {};
    return ToFocus(WM_KEYUP, key);
}

MSG InputRouter::ToFocus(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!m_windows.IsEnabled(m_focus.Focus())) return {};
    return {m_focus.Focus(), message, wParam, lParam};
}

HWND InputRouter::FindHotKeyWindow(int key) const
{
    // Climbs from the foreground window through its parents. A disabled window ends the climb, and
    // so does null, which is in no tree and therefore not enabled.
    for (HWND owner = m_focus.Foreground(); m_windows.IsEnabled(owner); owner = GetParent(owner)) {
        HWND frontmost = nullptr;
        for (const WindowPtr& window : m_windows.Dependants(owner)) {
            // Dependants come back to front, so the last match is the frontmost.
            if (std::ranges::count(window->hotKeys, key) != 0) frontmost = window->handle;
        }
        if (frontmost) return frontmost;
    }
    return nullptr;
}

bool InputRouter::IsMenuFocused() const
{
    const WindowPtr window = m_windows.Find(m_focus.Focus());
    return window && window->className == kMenuWindowClass;
}
