#pragma once

#include "platform/display/MemoryDisplay.h"
#include "shell/WindowMgr.h"
#include "support/TestDevice.h"
#include "ui/Page.h"

#include <gtest/gtest.h>

/// A page that fills the screen and notes what its controls report.
class TestPage : public ZQCPage {
public:
    explicit TestPage(std::u16string_view title = u"测试");

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnItemActivate(ZQCObject* control, ZQCItemData*) override { activated.push_back(control); }

    std::vector<ZQCObject*> activated;
    std::vector<int> commands;
    /// Sees every message first; a non-zero answer ends it.
    std::function<LRESULT(UINT, WPARAM, LPARAM)> hook;

protected:
    void OnCreate() override;
};

/// A device in memory with a main window, its window manager and one browser window that shows a
/// TestPage. The screen is in full-screen mode, so page and screen coordinates are the same.
///
/// A test's body runs outside any handler: it takes a LayoutLock around what a layout thread may touch.
class UiTest : public testing::Test {
protected:
    explicit UiTest(DeviceKind kind = DeviceKind::Touch, std::string_view deviceIni = {});
    ~UiTest() override;

    /// Until this is called everything is painted in its plain look.
    void LoadSkin(std::u16string_view name = u"默认皮肤");

    /// Pushes a view and returns it.
    template <typename T>
    T& Push(std::unique_ptr<T> view)
    {
        T& pushed = *view;
        Manager().PushView(std::move(view));
        return pushed;
    }

    static ZQCWindowMgr& Manager() { return ZQCWindowMgr::GetInstance(); }

    TestDevice device;
    MemoryDisplay display;
    TestPage* page = nullptr;
};
