#pragma once

#include "platform/window/WindowObject.h"

/// The bar along the top of the screen: the foreground window's caption and, for a dialog, its OK button.
class TaskBar final : public WindowObject {
public:
    static constexpr std::u16string_view kClassName = u"HHTaskBar";

    using WindowObject::WindowObject;

    static void Create();

    /// The foreground window, or a caption, has changed.
    static void Refresh();

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint() const;
    void OnPenUp(POINT point);

    /// Empty when there is no button.
    RECT ButtonRect() const;

    bool m_isButtonPressed = false;
};
