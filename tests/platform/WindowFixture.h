#pragma once

#include "platform/display/MemoryDisplay.h"
#include "platform/gdi/Shapes.h"
#include "platform/window/Window.h"
#include "platform/window/WindowDC.h"
#include "support/TestDevice.h"

#include <gmock/gmock.h>

/// A window that paints itself in one colour and notes its messages.
struct Probe {
    explicit Probe(CREATESTRUCT creation, COLORREF fill = kWhite) : color(fill)
    {
        creation.procedure = [this](HWND self, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            seen.push_back({self, message, wParam, lParam});
            if (const LRESULT result = hook ? hook(message, wParam, lParam) : 0) return result;
            if (message != WM_PAINT) return DefWindowProc(self, message, wParam, lParam);
            FillRect(WindowDC(self), GetClientRect(self), color);
            return 0;
        };
        window = CreateWindowEx(std::move(creation));
    }

    ~Probe()
    {
        hook = nullptr;
        DestroyWindow(window);
    }

    /// The messages from `first` to `last` since the previous call, each with its wParam.
    std::vector<std::pair<UINT, WPARAM>> Take(UINT first, UINT last = 0)
    {
        std::vector<std::pair<UINT, WPARAM>> taken;
        for (const MSG& message : std::exchange(seen, {})) {
            if (message.message >= first && message.message <= std::max(first, last))
                taken.emplace_back(message.message, message.wParam);
        }
        return taken;
    }

    COLORREF color;
    std::function<LRESULT(UINT, WPARAM, LPARAM)> hook;
    std::vector<MSG> seen;
    HWND window = nullptr;
};

/// A 240x320 touch screen with a main window below the task bar.
class WindowFixture : public testing::Test {
protected:
    static constexpr RECT kMainRect{0, 26, 240, 320};

    WindowFixture()
    {
        display.Run();
        main.seen.clear();
    }

    TestDevice device;
    MemoryDisplay display;
    Probe main{{.text = u"主窗口", .style = WS_VISIBLE, .rect = kMainRect}};
};
