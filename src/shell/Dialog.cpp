#include "shell/Dialog.h"

#include "platform/system/SystemDialog.h"
#include "ui/LayoutLock.h"

#include <utility>

ZQCDialog::~ZQCDialog()
{
    DestroyWindow(std::exchange(m_window, nullptr));
}

bool ZQCDialog::Create(int resourceId, HWND parent)
{
    m_result = DialogResult::None;
    CreateDialog(resourceId, parent, std::bind_front(&ZQCDialog::ZQDialog_WndProc, this));
    return m_window != nullptr;
}

DialogResult ZQCDialog::DoModal(int resourceId, HWND parent)
{
    const HWND focus = GetFocus();
    if (!Create(resourceId, parent)) return m_result;

    ShowWindow(m_window, SW_SHOW);
    EnableWindow(parent, false);
    RunLoop();
    EnableWindow(parent, true);
    SetFocus(IsWindowVisible(focus) ? focus : parent);
    return m_result;
}

void ZQCDialog::RunLoop()
{
    const LayoutUnlock unlock;
    MSG message;
    while (IsWindow(m_window) && GetMessage(message)) {
        const bool isOwn = message.hwnd == m_window || GetParent(message.hwnd) == m_window;
        if (isOwn && PreTranslateMessage(message)) continue;
        if (!IsDialogMessage(m_window, message)) DispatchMessage(message);
    }
}

// The window is bound before CreateDialog returns, so that WM_INITDIALOG's handler can use it.
LRESULT ZQCDialog::ZQDialog_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) Attach(window);
    return window == m_window ? WindowProc(message, wParam, lParam) : 0;
}

void ZQCDialog::Attach(HWND window)
{
    DestroyWindow(std::exchange(m_window, window));
}

LRESULT ZQCDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE)
        End(DialogResult::Closed);
    else if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
        OnOK();
    else if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
        OnCancel();
    else
        return DefWindowProc(m_window, message, wParam, lParam);
    return 1;
}

void ZQCDialog::OnOK()
{
    End(DialogResult::Ok);
}

void ZQCDialog::OnCancel()
{
    End(DialogResult::Cancel);
}

void ZQCDialog::End(DialogResult result)
{
    m_result = result;
    DestroyWindow(m_window);
    m_window = nullptr;
}

bool ZQCDialog::OnInitDialog()
{
    SHInitDialog(m_window);
    return true;
}
