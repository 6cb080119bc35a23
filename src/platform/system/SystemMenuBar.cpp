/*
 * Runs the bar of two keys. Soft keys and pen taps take the same two steps: Press marks a key, and
 * Release chooses it if it is still the one marked. A chosen key opens its menu or posts its
 * command to the owner. The Back key, once OverrideBackKey has registered it, goes straight to the
 * owner, which can pass it on to the text with SHSendBackToFocusWindow.
 */
#include "platform/system/SystemMenuBar.h"

#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/system/Look.h"
#include "platform/system/ResourceTables.h"
#include "platform/system/Screen.h"
#include "platform/window/Caret.h"
#include "platform/window/WindowDC.h"
#include "platform/window/WindowObject.h"

namespace {

constexpr std::u16string_view kMenuBarClass = u"MenuBar";

bool IsRelease(LPARAM hotKey)
{
    return (LOWORD(hotKey) & MOD_KEYUP) != 0;
}

class MenuBarWindow final : public WindowObject {
public:
    using WindowObject::WindowObject;

    // Keeps a pointer, so the template must outlive the window; those of FindMenuBarTemplate do.
    void SetKeys(const MenuBarTemplate& keys) { m_keys = &keys; }

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_PAINT: Paint(); break;
        case WM_SETTINGCHANGE: FollowScreen(); break;
        case WM_HOTKEY: OnHotKey(wParam, lParam); break;
        case WM_LBUTTONDOWN: OnPenDown(PenPoint(lParam)); break;
        case WM_LBUTTONUP: OnPenUp(PenPoint(lParam)); break;
        // Whoever takes the capture cancels the tap: with no key marked, a later release chooses
        // nothing.
        case WM_CAPTURECHANGED: Press(nullptr); break;
        default: break;
        }
        return 0;
    }

private:
    bool IsPutAway() const { return GetClientRect(Handle()).IsEmpty(); }

    RECT KeyRect(const MenuItem& key) const
    {
        // Tells the halves apart by address, so `key` must be a member of `m_keys`, not a copy. On
        // a bar 240 wide, the left key spans 0 to 120 and the right one 120 to 240.
        RECT rect = GetClientRect(Handle());
        (&key == &m_keys->left ? rect.right : rect.left) = rect.Centre().x;
        return rect;
    }

    const MenuItem* KeyAt(POINT point) const
    {
        for (const MenuItem* key : {&m_keys->left, &m_keys->right}) {
            if (KeyRect(*key).Contains(point.x, point.y)) return key;
        }
        return nullptr;
    }

    void Paint() const
    {
        const WindowDC hdc(Handle());
        DrawBarBackground(hdc, GetClientRect(Handle()));
        if (m_pressed) FillRect(hdc, KeyRect(*m_pressed), SystemLook::kHighlight);
        for (const MenuItem* key : {&m_keys->left, &m_keys->right})
            DrawBarText(hdc, key->text, KeyRect(*key), DT_CENTER);
    }

    void FollowScreen()
    {
        // A bar that was put away must not come back because the screen turned.
        if (!IsPutAway()) MoveWindow(Handle(), GetMenuBarRect());
    }

    void OnHotKey(WPARAM key, LPARAM lParam)
    {
        // Comes before the check below, so the owner gets the Back key even while the bar is put
        // away.
        if (key == VK_TBACK) {
            SendMessage(GetParent(Handle()), WM_HOTKEY, key, lParam);
            return;
        }
        if (IsPutAway()) return;

        const MenuItem* softKey = key == VK_F1 ? &m_keys->left : &m_keys->right;
        if (IsRelease(lParam))
            Release(softKey);
        else
            Press(softKey);
    }

    void OnPenDown(POINT point)
    {
        // With the capture, the bar also hears of a pen that is lifted outside it.
        SetCapture(Handle());
        Press(KeyAt(point));
    }

    void OnPenUp(POINT point)
    {
        // Chooses before the capture is given up, since WM_CAPTURECHANGED would clear the mark
        // that Release compares with.
        Release(KeyAt(point));
        if (GetCapture() == Handle()) ReleaseCapture();
    }

    void Press(const MenuItem* key)
    {
        m_pressed = key;
        InvalidateRect(Handle());
    }

    void Release(const MenuItem* key)
    {
        // Null when the pen was lifted off both keys; sliding from one key to the other chooses
        // neither.
        const bool isChosen = key && key == m_pressed;
        // Clears the highlight first, because TrackPopupMenuEx returns only when the menu has
        // closed.
        Press(nullptr);
        if (!isChosen) return;

        HWND owner = GetParent(Handle());
        // A menu takes precedence over a command. A key with neither, as on the keypad's bar,
        // lights up but does nothing more.
        if (!key->items.empty())
            TrackPopupMenuEx(key->items, ClientToScreen(Handle(), {KeyRect(*key).left, 0}), owner);
        else if (key->command != 0)
            PostMessage(owner, WM_COMMAND, key->command);
    }

    const MenuBarTemplate* m_keys = nullptr;
    const MenuItem* m_pressed = nullptr;
};

} // namespace

RECT GetMenuBarRect()
{
    RECT rect = GetScreenRect();
    // As high as the task bar: at screen unit 1, on a screen 320 high, it spans 294 to 320.
    rect.top = rect.bottom - GetSystemTaskBarHeight();
    return rect;
}

HWND SHCreateMenuBar(HWND owner, int resourceId)
{
    const MenuBarTemplate* keys = FindMenuBarTemplate(resourceId);
    if (!keys) return nullptr;

    RegisterClass<MenuBarWindow>(kMenuBarClass);
    HWND bar = CreateWindowEx({.className = kMenuBarClass,
                               .style = WS_VISIBLE | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                               .rect = GetMenuBarRect(),
                               .parent = owner});
    if (!bar) return nullptr;

    GetWindowObject<MenuBarWindow>(bar)->SetKeys(*keys);
    RegisterHotKey(bar, VK_F1);
    RegisterHotKey(bar, VK_F2);
    return bar;
}

void OverrideBackKey(HWND menuBar)
{
    RegisterHotKey(menuBar, VK_TBACK);
}

void SHSendBackToFocusWindow(LPARAM hotKey)
{
    // Acts on the press only, so that one stroke deletes one character. A caret is the sign that
    // text is being edited.
    if (!IsRelease(hotKey) && GetCaretPos()) SendMessage(GetFocus(), WM_CHAR, VK_BACK);
}
