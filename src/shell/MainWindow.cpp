#include "shell/MainWindow.h"

#include "browser/GeneralView.h"
#include "browser/home/StartPageReadAhead.h"
#include "controls/fields/InputEdit.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Options.h"
#include "foundation/Text.h"
#include "platform/kernel/Resources.h"
#include "platform/kernel/Thread.h"
#include "platform/phone/Programs.h"
#include "platform/system/Screen.h"
#include "platform/window/Input.h"
#include "platform/window/Window.h"
#include "screens/downloads/DownloadMgr.h"
#include "screens/stores/BookmarkStore.h"
#include "screens/stores/Settings.h"
#include "shell/LableCtrl.h"
#include "shell/Prompt.h"
#include "shell/ShellIntegration.h"
#include "shell/Splash.h"
#include "shell/Startup.h"
#include "shell/WindowMgr.h"
#include "ui/BuiltinImages.h"
#include "ui/FontMgr.h"
#include "ui/LayoutLock.h"
#include "ui/Messages.h"
#include "ui/skin/Skin.h"

namespace {

void OnCreate(HWND window)
{
    ZQCWindowMgr::SetMainWindow(window);
    ShowSplash(window);
    ZQCInlinePageMgr::GetInstance().LoadLoginPkg();
    LoadSettings();
    // The network is the longest wait of a start, so the start page is asked for before the rest is made.
    CGeneralView::AskForStartPageEarly();

    // Decoding the pictures of the skin and of the program is the longest step of starting, so it goes on
    // meanwhile on a thread of its own. Nothing uses them before the skin is installed.
    std::shared_ptr<ZQCSkin::Contents> skin;
    Thread pictureReader;
    pictureReader.Start([&skin, wanted = ZQCOptions::GetInstance().m_strSkin] {
        LoadBuiltinImages();
        skin = ZQCSkin::Read(wanted);
    });

    ZQCWindowMgr& manager = ZQCWindowMgr::GetInstance();
    manager.InitTextMetrics();
    StartPageReadAhead::Begin(ZQCFontMgr::GetInstance().GetFont(kFontContent),
                              ZQCOptions::GetInstance().m_bDownImage);
    manager.CreateContextMenus();
    ZQCBookmarkStore::GetInstance().Load();
    ZQCBookmarkStore::GetInstance().CreateRecentFolder();
    CreateMainMenuBar();
    UpdateSplash();
    pictureReader.Join();
    ZQCSkin::GetInstance().Load(skin);

    manager.OpenWindow(u"掌上塔诺", nullptr);
    manager.PushView(std::make_unique<CGeneralView>());
    ZQCLableCtrl::GetInstance().m_hWndOwner = window;
}

void OnDestroy()
{
    StartPageReadAhead::End();
    DestroyMenuBar();
    DestroySplash();
    PostQuitMessage();
}

/// Closing the window is the user's own exit, so the stores are saved while the window can still say that
/// they were not. The system, ending the program, has no one to tell; the saves at the very end still run.
/// Answers whether the window may go.
bool OnClose(HWND window, WPARAM reason)
{
    static bool isClosing = false;
    if (isClosing) {
        // A second close by the user ends with the first once its prompt is answered. The system waits for
        // no answer: quitting ends the prompt's loop, the first close goes on, and the last saves run.
        if (reason == kCloseBySystem) PostQuitMessage();
        return false;
    }
    if (reason != kCloseBySystem && IsWindowVisible(window)) {
        isClosing = true;
        SaveStoresBeforeExit();
        isClosing = false;
    }
    ShowWindow(window, SW_HIDE);
    return true;
}

void OnActivate(HWND window, WPARAM state)
{
    if (LOWORD(state) != WA_ACTIVE) return;
    if (GetInputEdit() || g_bCameraActive)
        ShowTaskBar(false);
    else
        PostMessage(window, WM_AFTER_ACTIVATE);
}

bool IsInstallerPackage(std::u16string_view path)
{
    constexpr std::u16string_view kExtension = u".cab";
    return path.size() > kExtension.size() && IsEndsWithNoCase(path, kExtension);
}

/// `path` names the saved file in full, as the prompts show it.
void OnDownloadDone(HWND window, const std::u16string* path, bool isPicture)
{
    ZQCWindowMgr& manager = ZQCWindowMgr::GetInstance();
    ZQCWindowMgr::SendCall(manager.GetTopView(manager.FindFavoriteWindow()), WM_REFRESH_VIEW);
    if (!path) return;

    if (IsInstallerPackage(*path))
        ShowPromptForWindow(window, *path, Format(u"文件%s下载成功，是否安装？", *path), PromptStyle::YesNo);
    else if (isPicture)
        ShowPrompt(nullptr, Format(u"文件%s下载成功，并保存至下载图片列表中。", *path));
    else
        ShowPrompt(nullptr, Format(u"文件%s下载成功，并保存至下载文件列表中。", *path));
}

void OnInstallAnswer(PromptAnswer answer, const std::u16string& path)
{
    if (answer == PromptAnswer::Yes && !StartInstaller(path))
        ShowPrompt(nullptr, Format(u"无法安装%s。", path), PromptStyle::Error);
}

/// Acts on what concerns the whole program. An answer ends the message; without one it goes on to the
/// window manager and so to the current view.
std::optional<LRESULT> HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: OnCreate(window); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_CLOSE:
        if (!OnClose(window, wParam)) return 0;
        break;
    case WM_ACTIVATE: OnActivate(window, wParam); break;
    case WM_AFTER_ACTIVATE: UpdateSipAndTaskBar(); break;
    case WM_SETFOCUS: FocusInputEdit(); break;
    case WM_HOTKEY: HandleBackKey(lParam); break;
    case WM_SET_FULLSCREEN: SetFullScreen(wParam != 0); break;
    case WM_WINDOWPOSCHANGED: MoveSplash(window); break;
    case WM_CLOSE_SPLASH: DestroySplash(); break;
    case WM_SPLASH_CLOSED: CGeneralView::StartHomeThreadEx(static_cast<int>(wParam)); break;
    case WM_CTLCOLOREDIT: return ZQCSkin::GetInstance().GetPageBrush();
    case WM_DOWNLOAD_DONE:
        OnDownloadDone(window, FromParam<const std::u16string>(wParam), lParam != 0);
        return 1;
    case WM_PROMPT_RESULT:
        OnInstallAnswer(ToPromptAnswer(wParam), *FromParam<const std::u16string>(lParam));
        return 1;
    case WM_SETTINGCHANGE:
        if (wParam != SETTINGCHANGE_RESET) break;
        HandleScreenChange(lParam);
        return 1;
    default: break;
    }
    return std::nullopt;
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LayoutLock lock;
    if (const std::optional<LRESULT> answer = HandleMessage(window, message, wParam, lParam)) return *answer;
    return ZQCWindowMgr::GetInstance().WndProc(window, message, wParam, lParam);
}

} // namespace

bool InitInstance()
{
    const HWND window = CreateWindowEx({.className = LoadString(StringId::WindowClass),
                                        .text = LoadString(StringId::AppTitle),
                                        .style = WS_VISIBLE,
                                        .rect = GetScreenRect(),
                                        .procedure = MainWndProc});
    UpdateWindow(window);
    return window != nullptr;
}
