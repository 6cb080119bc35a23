/*
 * Sets up a main window, its window manager and a test page for each UI test, and takes them down
 * again. The window comes first, because its WM_CREATE registers it as the main window that the
 * later steps and the destructor rely on. Messages enter through TestWndProc, which reacts to a
 * few and hands on all but a screen reset.
 */
#include "support/UiTest.h"

#include "controls/fields/InputEdit.h"
#include "foundation/Options.h"
#include "platform/kernel/Resources.h"
#include "platform/system/Screen.h"
#include "platform/window/Window.h"
#include "shell/LableCtrl.h"
#include "shell/ShellIntegration.h"
#include "shell/Startup.h"
#include "shell/TitleBar.h"
#include "ui/BuiltinImages.h"
#include "ui/skin/Skin.h"

namespace {

LRESULT TestWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) ZQCWindowMgr::SetMainWindow(window);
    if (message == WM_SETFOCUS) FocusInputEdit();
    if (message == WM_HOTKEY) HandleBackKey(lParam);
    if (message == WM_SETTINGCHANGE && wParam == SETTINGCHANGE_RESET) {
        HandleScreenChange(lParam);
        return 1;
    }
    return ZQCWindowMgr::GetInstance().WndProc(window, message, wParam, lParam);
}

} // namespace

TestPage::TestPage(std::u16string_view title) : ZQCPage(false)
{
    m_strTitle = title;
}

void TestPage::OnCreate()
{
    Move(0, 0, GetPageSize().cx, GetPageSize().cy);
}

LRESULT TestPage::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Zero from the hook means "carry on", so a hook cannot end a message with a result of 0.
    if (const LRESULT result = hook ? hook(message, wParam, lParam) : 0) return result;
    if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
    // The screen may have a new size after a reset, so the page is fitted to it again.
    if (message == WM_SETTINGCHANGE && wParam == SETTINGCHANGE_RESET) OnCreate();
    return ZQCPage::WndProc(message, wParam, lParam);
}

UiTest::UiTest(DeviceKind kind, std::string_view deviceIni) : device(kind, deviceIni)
{
    const HWND window = CreateWindowEx(
        {.className = u"TEST", .style = WS_VISIBLE, .rect = GetScreenRect(), .procedure = TestWndProc});
    Manager().InitTextMetrics();
    Manager().CreateContextMenus();
    CreateMainMenuBar();
    ZQCLableCtrl::GetInstance().m_hWndOwner = window;
    Manager().OpenWindow(u"测试", nullptr);
    // The manager takes ownership of the page; this pointer is only for the test to look at it.
    page = &Push(std::make_unique<TestPage>());
}

UiTest::~UiTest()
{
    DestroyMenuBar();
    DestroyWindow(ZQCWindowMgr::GetMainWindow());
    // As the program ends, so that the next test in this process starts afresh.
    ExitInstance();
}

void UiTest::LoadSkin(std::u16string_view name)
{
    InstallShippedFiles();
    // The back icon stands for the whole set, so a second call in the same test does not load the
    // images again.
    if (!g_pIconBack) LoadBuiltinImages();
    ZQCOptions::GetInstance().m_strSkin = name;
    ZQCSkin::GetInstance().Load();
    ZQCWindowMgr::Redraw();
}
