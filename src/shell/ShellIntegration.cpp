/*
 * Fits the program to the phone around it: the system's menu bar, full screen, the input panel,
 * hardware keys, the file picker and the camera. One menu bar exists at a time, in a main or an
 * edit form, and its handle and form are kept in two variables that change together. Keys become
 * commands for a view or messages posted to the main window. A change of screen first sizes the
 * main window, then lays out the views, then redraws, since each step uses the result of the one
 * before.
 */
#include "shell/ShellIntegration.h"

#include "controls/fields/InputEdit.h"
#include "controls/text/FindBar.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Options.h"
#include "platform/kernel/Debug.h"
#include "platform/phone/Camera.h"
#include "platform/system/FilePicker.h"
#include "platform/system/InputPanel.h"
#include "platform/system/ResourceTables.h"
#include "platform/system/Screen.h"
#include "platform/system/SystemMenuBar.h"
#include "platform/window/Caret.h"
#include "platform/window/Window.h"
#include "shell/WindowMgr.h"
#include "ui/LayoutLock.h"
#include "ui/Metrics.h"
#include "ui/Page.h"
#include "ui/ViewCommand.h"

#include <utility>

bool g_bCameraActive = false;

namespace {

HWND g_hMenuBar = nullptr;
bool g_bEditMenuBar = false;

/// The soft keys become taps on the two ends of the page's own soft-key bar.
void OnSoftKey(int key, bool released)
{
    const HWND window = ZQCWindowMgr::GetMainWindow();
    if ((key != VK_F1 && key != VK_F2) || !IsWindowVisible(window) || FindWindow(kMenuWindowClass)) return;

    const RECT client = GetClientRect(window);
    // The right and bottom edges of a client area lie just outside it. In one of 240 by 320, VK_F1
    // taps at (1, 319) and VK_F2 at (239, 319).
    const LPARAM point = MAKELPARAM(key == VK_F1 ? 1 : client.right - 1, client.bottom - 1);
    PostMessage(window, released ? WM_LBUTTONUP : WM_LBUTTONDOWN, released ? 0 : MK_LBUTTON, point);
}

void ListenToSoftKeys(HWND menuBar)
{
    // The old procedure is known only once SubclassWindow has returned, after the lambda was made.
    // The shared pointer lets it be filled in then.
    const auto original = std::make_shared<WNDPROC>();
    *original = SubclassWindow(menuBar, [original](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_HOTKEY) OnSoftKey(HIWORD(lParam), LOWORD(lParam) == MOD_KEYUP);
        return (*original)(window, message, wParam, lParam);
    });
}

bool ReplaceMenuBar(int resourceId)
{
    // Clears the handle and the flag, so it has to run before they are set.
    DestroyMenuBar();
    g_hMenuBar = SHCreateMenuBar(ZQCWindowMgr::GetMainWindow(), resourceId);
    g_bEditMenuBar = resourceId == IDR_EDIT_MENUBAR;
    if (!g_hMenuBar) {
        DebugPrint("SHCreateMenuBar Failed!\n");
        return false;
    }
    OverrideBackKey(g_hMenuBar);
    return true;
}

void ApplyScreenMode()
{
    SHFullScreen(ZQCOptions::GetInstance().m_bFullScreen);
    FitMainWindow();
}

std::optional<int> CommandOfKey(int key)
{
    switch (key) {
    case VK_BACK: return ViewCommand::CloseWindow;
    case '0': return ViewCommand::Home;
    case '1': return ViewCommand::NewWindow;
    case '3': return ViewCommand::NextWindow;
    case '7': return ViewCommand::Back;
    case '9': return ViewCommand::Forward;
    case VK_F8: return ViewCommand::Refresh;
    default: return std::nullopt;
    }
}

// Lays a direction pad around the 5, on the digits that CommandOfKey leaves free.
std::optional<int> PadKeyOfDigit(int key)
{
    switch (key) {
    case '2': return VK_UP;
    case '4': return VK_LEFT;
    case '5': return VK_RETURN;
    case '6': return VK_RIGHT;
    case '8': return VK_DOWN;
    default: return std::nullopt;
    }
}

} // namespace

void CreateMainMenuBar()
{
    // The handle alone proves nothing, as the window may have been destroyed since. When the main
    // bar is already up, a call only lowers the input panel.
    const bool isUp = IsWindow(g_hMenuBar) && !g_bEditMenuBar;
    if (!isUp && ReplaceMenuBar(IsSmartPhone() ? IDR_KEYPAD_MENUBAR : IDR_TOUCH_MENUBAR)) {
        ListenToSoftKeys(g_hMenuBar);
        // An empty rectangle takes the bar out of sight, while its window still receives the soft
        // keys for OnSoftKey.
        MoveWindow(g_hMenuBar, {});
        UpdateSipAndTaskBar();
    }
    LowerInputPanel();
}

void CreateEditMenuBar()
{
    if (!IsSmartPhone() && !g_bEditMenuBar) ReplaceMenuBar(IDR_EDIT_MENUBAR);
}

void SetEditMode(bool editing)
{
    if (IsSmartPhone()) return;
    if (editing)
        CreateEditMenuBar();
    else
        CreateMainMenuBar();
}

void DestroyMenuBar()
{
    // The handle is null before the window goes, so code that runs during the destruction finds no
    // bar.
    DestroyWindow(std::exchange(g_hMenuBar, nullptr));
    g_bEditMenuBar = false;
}

void LowerInputPanel()
{
    if (SipGetInfo().shown) SipShowIM(false);
}

void UpdateSipAndTaskBar()
{
    // The panel is left alone while a field is being edited or another program is in front, which
    // may be using it.
    if (!GetInputEdit() && GetForegroundWindow() == ZQCWindowMgr::GetMainWindow()) LowerInputPanel();
    ApplyScreenMode();
    ZQCWindowMgr::Redraw(true);
}

void SetFullScreen(bool on)
{
    ZQCOptions::GetInstance().m_bFullScreen = on;
    ApplyScreenMode();
    ZQCWindowMgr::GetInstance().Relayout();
    PlaceFindBar();
    ZQCWindowMgr::Redraw();
}

void HandleScreenChange(LPARAM lParam)
{
    FitMainWindow();
    ZQCWindowMgr::GetInstance().Relayout(lParam);
    ZQCWindowMgr::Redraw();
}

void HandleBackKey(LPARAM hotKey)
{
    if (HIWORD(hotKey) != VK_TBACK) return;
    SHSendBackToFocusWindow(hotKey);
    // With a caret, the key just sent on belongs to the text field. Otherwise only the release
    // counts, so one press gives the view one WM_KEYDOWN.
    if (GetCaretPos() || !(hotKey & MOD_KEYUP)) return;
    ZQCWindowMgr::SendCall(ZQCWindowMgr::GetInstance().GetCurrentView(), WM_KEYDOWN, VK_BACK, hotKey);
}

void ShowTaskBar(bool show)
{
    // Hiding takes effect only if the user has chosen full screen.
    SHFullScreen(!show && ZQCOptions::GetInstance().m_bFullScreen);
}

int GetFindBarHeight()
{
    return !IsSmartPhone() && ZQCOptions::GetInstance().m_bFindBarShown ? FindBarHeight() : 0;
}

void PlaceFindBar()
{
    const SIZE page = GetPageSize();
    // Stacked from the bottom: with a page of 320, soft keys of 20, tabs of 20 and a find bar of
    // 24, the top is 256.
    const int top = page.cy - SoftKeyBarHeight() - GetTabBarHeight() - FindBarHeight();
    GetFindBar().Move(0, top, page.cx, FindBarHeight());
}

bool HandleShortcutKey(ZQCPage& page, int key)
{
    // While a caret is shown, digits and Back are input for the text.
    if (GetCaretPos()) return false;

    if (const std::optional<int> command = CommandOfKey(key)) {
        ZQCWindowMgr::SendCall(&page, WM_COMMAND, *command);
    } else if (const std::optional<int> padKey = PadKeyOfDigit(key)) {
        // Posted to the main window, these pass as ordinary key strokes. None of the pad's codes
        // is itself a shortcut, so they do not come round again.
        PostMessage(ZQCWindowMgr::GetMainWindow(), WM_KEYDOWN, *padKey);
        PostMessage(ZQCWindowMgr::GetMainWindow(), WM_KEYUP, *padKey);
    } else {
        return false;
    }
    ZQCWindowMgr::Redraw();
    return true;
}

std::optional<std::u16string> ChooseAttachment()
{
    // The picker stays open as long as the user likes; other threads may take the layout lock
    // meanwhile.
    const LayoutUnlock unlock;
    ShowTaskBar(true);
    std::optional<std::u16string> path = GetOpenFileName(ZQCWindowMgr::GetMainWindow(), u"选择附件");
    ShowTaskBar(false);
    return path;
}

std::optional<std::u16string> CameraCapture()
{
    // While this is set, activating the main window only hides the task bar and skips the full
    // update through WM_AFTER_ACTIVATE.
    g_bCameraActive = true;
    std::optional<std::u16string> path = TakePicture();
    g_bCameraActive = false;
    return path;
}
