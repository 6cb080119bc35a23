#pragma once

// Windows. They have no frame, so a window's client area is all of it. Each keeps its own pixels:
// one that is uncovered needs no painting, and one that waits all behind others is painted once some
// of it shows. A window shows through where the windows in front of it have no pixels.
//
// The handle of a destroyed window is never used again and may be passed to anything here, as may
// null: nothing happens, and the answer is empty. Calls are for the UI thread unless they say otherwise.

#include "platform/window/Keys.h"
#include "platform/window/Message.h"

#include <optional>

class Region;

using WNDPROC = std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;

// Styles. The low 16 bits are left to the window's class.
inline constexpr uint32_t WS_CHILD = 0x4000'0000; ///< Inside its parent, and not only owned by it.
inline constexpr uint32_t WS_VISIBLE = 0x1000'0000;
inline constexpr uint32_t WS_BORDER = 0x0080'0000;        ///< Drawn by the window's class.
inline constexpr uint32_t WS_VSCROLL = 0x0020'0000;       ///< Drawn by the window's class.
inline constexpr uint32_t WS_EX_TOPMOST = 0x0002'0000;    ///< Stays in front of windows without this style.
inline constexpr uint32_t WS_EX_NOACTIVATE = 0x0001'0000; ///< Never in the foreground; may have the focus.

/// The class name of every menu's windows. While one of them has the focus, the Back key reaches it
/// as WM_SYSKEYDOWN with VK_ESCAPE, and a soft key as WM_CANCELMODE.
inline constexpr std::u16string_view kMenuWindowClass = u"MNU";

struct CREATESTRUCT {
    std::u16string_view className;
    std::u16string_view text;
    uint32_t style = 0;
    RECT rect;             ///< In the parent for a child, else on the screen.
    HWND parent = nullptr; ///< The window is destroyed with it, and stays in front of it.
    int id = 0;            ///< For GetDlgItem.
    WNDPROC procedure;     ///< None: the class must be registered, see WindowObject.h.
};

// Life

/// WM_CREATE is handled before this returns; the first paint comes later. Null when the class is
/// unknown or the window was refused. The first window without a parent is the main window, which
/// gets WM_CLOSE when the user or the host ends the program.
HWND CreateWindowEx(CREATESTRUCT creation);

/// May be called from the window's own procedure, which is kept until it returns.
void DestroyWindow(HWND window);

/// Any thread.
bool IsWindow(HWND window);

/// The frontmost top-level window of the class.
HWND FindWindow(std::u16string_view className);

/// The parent of a child, the owner of any other window.
HWND GetParent(HWND window);

/// The child with that id.
HWND GetDlgItem(HWND parent, int id);

uint32_t GetWindowStyle(HWND window);

/// Replaces the procedure and returns the one before, for the new one to pass messages on to.
WNDPROC SubclassWindow(HWND window, WNDPROC procedure);

/// WM_CLOSE destroys the window, WM_PAINT fills it white. The answer is 0, to WM_CTLCOLOREDIT kNoColor.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// The foreground window's text is the caption in the task bar.
void SetWindowText(HWND window, std::u16string_view text);
std::u16string GetWindowText(HWND window);

// Place

/// On the screen. Any thread.
RECT GetWindowRect(HWND window);

/// Any thread.
RECT GetClientRect(HWND window);

POINT ClientToScreen(HWND window, POINT point);
POINT ScreenToClient(HWND window, POINT point);

/// `rect` is in the parent for a child, else on the screen. A window whose size changes is painted anew.
void MoveWindow(HWND window, const RECT& rect);

/// The part of the window, in its own coordinates, that is seen and takes the pen.
void SetWindowRgn(HWND window, const Region& region);

enum ShowCommand { SW_HIDE, SW_SHOW };

/// A top-level window that appears comes to the front and, unless its style forbids it, to the foreground.
void ShowWindow(HWND window, ShowCommand command);

/// Whether the window, and every window that it lies inside, is shown.
bool IsWindowVisible(HWND window);

// Input

/// A disabled window and its children get no keys and no pen.
void EnableWindow(HWND window, bool enable);

/// The keys go to this window, and its top-level window becomes the foreground window. When the window
/// with the focus is hidden or destroyed, the focus goes to its parent, or else to the foreground window.
void SetFocus(HWND window);
HWND GetFocus();

HWND GetForegroundWindow();

/// The pen goes to this window wherever it is, until the capture is released or taken by another.
void SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();

/// While the window's owner is in the foreground, a soft key or Back reaches the window as WM_HOTKEY.
void RegisterHotKey(HWND window, int key);

// Painting: see also WindowDC.h

/// Asks for a WM_PAINT of the whole window. Requests coalesce, and one made during a paint leads to
/// another paint. Any thread.
void InvalidateRect(HWND window);

/// Asks for a WM_PAINT of a part of the window, in its own coordinates. The parts asked for before a
/// paint add up to the smallest rectangle around them, and any request for the whole window makes it
/// the whole window. Any thread.
void InvalidateRect(HWND window, const RECT& rect);

/// In WM_PAINT: the part of the window that this paint was asked for. The window's pixels are kept
/// everywhere, so a paint may leave the rest alone.
RECT GetUpdateRect(HWND window);

/// Paints the window and its children now if they wait for a paint, and shows the result on the screen.
/// Like every paint, it leaves out a window that is all behind others, and takes in any window that has
/// been left out so and now shows.
void UpdateWindow(HWND window);
