#pragma once

#include "platform/window/Message.h"

enum class DialogResult { None = 0, Ok = IDOK, Cancel = IDCANCEL, Closed = WM_CLOSE };

/// The base of the few screens that are a dialog window of the system instead of a page.
class ZQCDialog {
public:
    ZQCDialog() = default;
    /// Destroys the window if there still is one.
    virtual ~ZQCDialog();
    ZQCDialog(const ZQCDialog&) = delete;
    ZQCDialog& operator=(const ZQCDialog&) = delete;

    /// Makes the window from a template of the resource tables, without showing it.
    bool Create(int resourceId, HWND parent);

    /// Shows the dialog and runs it, with `parent` disabled, until its window is gone. None when it could
    /// not be made or the program is quitting.
    DialogResult DoModal(int resourceId, HWND parent);

    /// Null while there is no window.
    HWND GetHandle() const { return m_window; }

protected:
    /// Handles WM_CLOSE, IDOK and IDCANCEL. It is for a derived class to call OnInitDialog on WM_INITDIALOG.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    /// Sees the modal loop's messages for the dialog and its controls first. True consumes one.
    virtual bool PreTranslateMessage(const MSG&) { return false; }
    virtual void OnOK();
    virtual void OnCancel();
    /// Makes the dialog fill the screen.
    virtual bool OnInitDialog();

private:
    LRESULT ZQDialog_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    /// Binds a new window. The one bound before is destroyed: its procedure answers to this object
    /// alone, so it would stay on the screen with nobody to handle or end it.
    void Attach(HWND window);
    void End(DialogResult result);
    void RunLoop();

    HWND m_window = nullptr;
    DialogResult m_result = DialogResult::None;
};
