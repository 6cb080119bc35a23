#pragma once

#include "support/UiTest.h"

#include <gmock/gmock.h>

/// A device whose test page stands in for the view that opens screens, and notes what they send it.
class ScreenTest : public UiTest {
protected:
    using Texts = std::vector<std::u16string>;

    explicit ScreenTest(DeviceKind kind = DeviceKind::Touch, std::string_view deviceIni = {});
    ~ScreenTest() override;

    template <typename T, typename... Arguments>
    T& Open(Arguments&&... arguments)
    {
        T& screen = Push(std::make_unique<T>(std::forward<Arguments>(arguments)...));
        Run();
        return screen;
    }

    /// Runs the script, which must not fail.
    void Run();
    /// Adds the steps that pick an item from the left soft key's menu.
    MemoryDisplay& Menu(std::u16string_view item) { return display.Key(VK_F1).Click(item); }
    /// Adds a key, and a wait for the end of the scrolling that it starts.
    MemoryDisplay& KeyAndScroll(int key);

    bool IsClosed() const { return Manager().GetCurrentView() == page; }
    /// The texts between the title bar and the soft keys.
    Texts Content() const;

    Texts opened; ///< The addresses of WM_OPEN_URL.
    bool wasTyped = false;
    Texts received; ///< The texts of WM_PASTE_TEXT and WM_FIND_TEXT.
};
