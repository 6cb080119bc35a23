#pragma once

#include "platform/Types.h"
#include "platform/kernel/Thread.h"

#include <functional>
#include <optional>

class ZQCBrowserWindow;
class ZQCContainer;
class ZQCHttp;
class ZQCMenuBar;
class ZQCObject;
class ZQCPage;

/// What closing the last windows at exit does with the pages that were laid out.
enum class PageMemory {
    Free,         ///< Frees them like everything else, so that a leak checker sees a clean end.
    LeaveToSystem ///< Leaves them, stopped and out of the registry, for the end of the process to take back.
};

/// What the programs do at exit. A sanitizer checks for leaks as the process ends, so there every page is
/// freed; elsewhere the pages are left to the system, which takes their memory back far sooner.
#ifdef TARNO_SANITIZED
inline constexpr PageMemory kPagesAtExit = PageMemory::Free;
#else
inline constexpr PageMemory kPagesAtExit = PageMemory::LeaveToSystem;
#endif

/// Turns the one main window into a host for many objects. It knows which of them are alive, carries
/// their deferred calls and timers, keeps the browser windows with their stacks of views, routes input
/// to the view in front and paints that view.
///
/// The static operations may be called from any thread unless they say otherwise, the others only from
/// the UI thread.
class ZQCWindowMgr {
public:
    static constexpr int kMaxWindows = 6;

    /// Must come before the first GetInstance.
    static void SetMainWindow(HWND window);
    static HWND GetMainWindow();
    static ZQCWindowMgr& GetInstance();
    /// Closes every window first: the views stop their workers and their pages' layouts.
    static void DestroyInstance(PageMemory pages = PageMemory::Free);

    ZQCWindowMgr();
    ~ZQCWindowMgr();

    // Live objects

    /// Only registered objects get deferred calls, timer ticks and network notices. An object leaves
    /// the registry by itself when it is discarded or destroyed.
    static void RegisterObject(const ZQCObject* object);
    static void UnregisterObject(const ZQCObject* object);
    static bool IsObjectAlive(const ZQCObject* object);

    /// Removes an object that may be in the middle of one of its own handlers: it gets OnRemoved at once
    /// and is freed when no handler is on the stack. UI thread only.
    static void Discard(std::unique_ptr<ZQCObject> object);
    /// For the outermost message loop, between two messages.
    static void FreeDiscarded();
    /// What an object removed at the exit still holds of a page, such as a tree that was being built: when
    /// the pages are left to the system, it is left with them; otherwise it goes now.
    static void LeaveWithPages(std::shared_ptr<const void> memory);

    // Deferred calls: WndProc on the UI thread, unless the target has left the registry by then.

    /// Gives 0 when the call is dropped, or when the calling thread is stopped while it waits.
    static LRESULT SendCall(ZQCObject* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                            Payload payload = {});
    static bool PostCall(ZQCObject* target, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                         Payload payload = {});
    /// Runs `task` later under the same condition.
    static bool PostTask(const ZQCObject* owner, std::function<void()> task);
    /// PostTask for one turn of a long piece of work: it waits until the input, the other posts, the paint
    /// and the timers have had theirs.
    static bool PostBackgroundTask(const ZQCObject* owner, std::function<void()> task);
    /// Runs `task` later, whatever is alive by then.
    static bool PostTask(std::function<void()> task);

    // Timers: WM_TIMER (id) as a deferred call.

    /// An id belongs to the first object that sets it until that one kills it or is gone; setting it
    /// again keeps the first period. Returns whether `owner` holds the id.
    static bool SetTimer(ZQCObject* owner, uintptr_t id, Milliseconds period);
    static bool KillTimer(const ZQCObject* owner, uintptr_t id);
    /// Whether `owner`, or with null anybody, holds the id.
    static bool FindTimer(const ZQCObject* owner, uintptr_t id);

    // Painting and routing

    /// Asks for a paint. During a paint only a forced request counts, so that painting cannot loop.
    static void Redraw(bool force = false);
    /// Asks for a paint after `content` scrolled and nothing else changed. When it is the current view's
    /// scrolled frame and nothing else asks for a paint, the paint moves its pixels and paints only what
    /// that uncovers and the scroll bar. UI thread only.
    static void RedrawScrolled(const ZQCContainer& content);
    /// Does the paint that was asked for, at once. UI thread only.
    static void UpdateNow();
    /// Both of the above, for what must be seen before the handler goes on.
    static void RedrawNow();

    /// The end of the main window's procedure. It holds the LayoutLock.
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    /// The screen's size or mode changed: every view places its parts again.
    void Relayout(LPARAM lParam = 0);
    /// Whether Up or Down is being held.
    bool IsArrowKeyRepeating() const { return m_nArrowRepeat > 1; }

    // Metrics

    void InitTextMetrics();
    int GetLineHeight() const { return m_nLineHeight; }
    /// The padding inside an input field, edge by edge.
    static RECT GetMargins();

    // Browser windows. An index is also that of the window's tab.

    /// Returns the new window's index, or -1 for a seventh window that is not the download screen's.
    int OpenWindow(std::u16string_view title, std::unique_ptr<ZQCPage> view, bool background = false);
    void SwitchWindow(int index, bool selectTab);
    void NextWindow();
    bool CloseWindow(int index);
    bool CloseCurrentWindow() { return CloseWindow(m_nCurWindow); }

    int GetWindowCount() const { return Count(m_vecWindows); }
    int GetCurWindow() const { return m_nCurWindow; }
    bool IsCurrentWindowEmpty() const { return !GetCurrentView(); }
    ZQCHttp* GetWindowHttp(int index) const;
    /// The window that holds the download screen, or -1.
    int FindFavoriteWindow() const;

    // Views

    /// Creates the view on top of a window's stack. Returns the number of views below it, or -1.
    int PushViewAt(int index, std::unique_ptr<ZQCPage> view);
    int PushView(std::unique_ptr<ZQCPage> view);
    /// Discards the view, and closes the window with its last one. The caller redraws.
    void RemoveViewAt(int index, ZQCPage* view);
    void RemoveView(ZQCPage* view) { RemoveViewAt(m_nCurWindow, view); }
    void PopToFirstView();
    /// Tells every view that the skin changed.
    void UpdateViewImages();

    ZQCPage* GetTopView(int index) const;
    ZQCPage* GetCurrentView() const { return GetTopView(m_nCurWindow); }
    /// The view right below `view`, or with null below the current one.
    ZQCPage* GetPreviousView(const ZQCPage* view = nullptr) const;
    int GetViewCount(int index) const;

    // Context menus

    void CreateContextMenus();
    /// The menu for a page's element, or for none.
    ZQCMenuBar& GetContextMenu(const ZQCObject* element);
    ZQCMenuBar& GetEditMenu() { return *m_pEditMenu; }
    void SetSelectMode(bool on);

    bool m_bSplashShown = false;

private:
    LRESULT Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void NoteKeyDown(WPARAM key);
    bool NoteKeyUp(WPARAM key);
    void OnPaint(HWND window);

    /// What the last paint showed, only compared, never followed: a paint that finds all of it as it
    /// was but the scroll position may move the pixels.
    struct PaintedState {
        const ZQCPage* view = nullptr;
        const ZQCContainer* content = nullptr;
        int scrollPos = 0;
        RECT area;
        RECT client;
        bool operator==(const PaintedState&) const = default;
    };

    static bool PaintScrolled(HDC hdc, HWND window, ZQCPage& view, const PaintedState& last);
    void NotePainted(HWND window, const ZQCPage* view);

    ZQCBrowserWindow* GetWindowAt(int index) const;
    std::vector<ZQCPage*> GetAllViews() const;
    void DestroyWindowAt(int index);
    void ShowTabBar(bool show);
    void SyncBars();
    void SyncTitles(int index);

    std::vector<std::unique_ptr<ZQCBrowserWindow>> m_vecWindows;
    int m_nCurWindow = 0;
    std::unique_ptr<ZQCMenuBar> m_pLinkMenu;
    std::unique_ptr<ZQCMenuBar> m_pOtherMenu;
    std::unique_ptr<ZQCMenuBar> m_pEditMenu;
    int m_nLineHeight = 0;
    int m_nArrowRepeat = 0;
    /// The view in front when Enter went down, until it comes up again. Only compared, never followed.
    std::optional<const ZQCPage*> m_enterDownView;
    std::optional<PaintedState> m_lastPaint;
};

/// The height that the system's task bar takes from the screen: none in full-screen mode.
int GetTaskBarHeight();

/// The height that the title bar takes from the current view: none while it is hidden.
int GetTitleBarHeight();

/// The height that the window tab bar takes from a page: none with a single window.
int GetTabBarHeight();

/// The size of a page: the screen below the task bar.
SIZE GetPageSize();

/// Gives the main window the screen below the task bar.
void FitMainWindow();

/// Puts the window tab bar right above the soft keys.
void PlaceTabBar();

/// Drops the keys and taps that queued up during a transition: as many key messages and as many pen
/// messages as a hurried user makes meanwhile. What came beyond that is handled.
void FlushInputMessages();
