#include "shell/menu/PopupWindow.h"

#include "platform/gdi/Region.h"
#include "shell/WindowMgr.h"

PopupWindow::PopupWindow(std::u16string_view className, WNDPROC procedure)
{
    m_window = CreateWindowEx({
        .className = className,
        .style = WS_EX_TOPMOST | WS_EX_NOACTIVATE,
        .parent = ZQCWindowMgr::GetMainWindow(),
        .procedure = [alive = m_alive, handler = std::move(procedure)](
                         HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam) { return *alive ? handler(window, message, wParam, lParam) : 0; },
    });
    *m_alive = true;
}

PopupWindow::~PopupWindow()
{
    *m_alive = false;
    DestroyWindow(m_window);
}

void PopupWindow::Show(const RECT& rect, std::span<const RECT> cuts)
{
    Region shape(RECT::At(0, 0, rect.Width(), rect.Height()));
    for (const RECT& cut : cuts)
        shape.Subtract(cut);

    MoveWindow(m_window, rect);
    SetWindowRgn(m_window, shape);
    ShowWindow(m_window, SW_SHOW);
    InvalidateRect(m_window);
}

void PopupWindow::Hide()
{
    ShowWindow(m_window, SW_HIDE);
}
