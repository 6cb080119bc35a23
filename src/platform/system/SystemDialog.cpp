/*
 * Makes dialog windows from templates and puts the system's own handling in front of each dialog's
 * procedure. CreateDialog builds the window and its controls, then sends WM_INITDIALOG; a
 * procedure that calls SHInitDialog there gets a dialog that fills the screen. That state also
 * decides whether the task bar offers its button and whether the dialog is fitted again after the
 * screen turns.
 */
#include "platform/system/SystemDialog.h"

#include "platform/system/InputPanel.h"
#include "platform/system/ResourceTables.h"
#include "platform/system/Screen.h"
#include "platform/system/SystemMenuBar.h"
#include "platform/system/TaskBar.h"

namespace {

constexpr std::u16string_view kDialogClass = u"Dialog";

/// A dialog unit is a quarter of a character's width and an eighth of its height: 1.5 units either way.
RECT ToPixels(const RECT& dialogUnits)
{
    // Multiplies before it divides, so that only the final result is rounded: 175 units become 525
    // / 2 = 262 pixels at screen unit 1, and 525 at unit 2.
    const auto convert = [](int value) { return value * 3 * GetScreenUnit() / 2; };
    return {convert(dialogUnits.left), convert(dialogUnits.top), convert(dialogUnits.right),
            convert(dialogUnits.bottom)};
}

/// Does what the system does for every dialog, before the dialog's own procedure sees a message.
class DialogWindow final : public WindowObject {
public:
    using WindowObject::WindowObject;

    void Build(const DialogTemplate& layout, WNDPROC procedure)
    {
        for (const DialogControl& control : layout.controls) {
            HWND window = CreateWindowEx({.className = control.className,
                                          .style = control.style | WS_CHILD | WS_VISIBLE,
                                          .rect = ToPixels(control.rect),
                                          .parent = Handle(),
                                          .id = control.id});
            if (!m_firstControl) m_firstControl = window;
        }
        // Set last, so the dialog's procedure sees none of the messages that arrive while the
        // controls are being made.
        m_procedure = std::move(procedure);
    }

    void FillScreen()
    {
        // Remembered for the next turn of the screen, when WndProc calls this again.
        m_fillsScreen = true;
        RECT rect = GetScreenRect();
        rect.top = GetSystemTaskBarHeight();
        rect.bottom = GetMenuBarRect().top;
        MoveWindow(Handle(), rect);
    }

    bool FillsScreen() const { return m_fillsScreen; }

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Empty until Build has finished; messages before that are dropped.
        if (!m_procedure) return 0;

        // The procedure still gets this message afterwards, so it may move the focus elsewhere.
        if (message == WM_SETFOCUS) SetFocus(m_firstControl);
        if (message == WM_SETTINGCHANGE && wParam == SETTINGCHANGE_RESET && m_fillsScreen) {
            FillScreen();
            // Dialogs fit their controls into the room that the input panel leaves, which has changed too.
            PostMessage(Handle(), WM_SETTINGCHANGE, SPI_SETSIPINFO);
        }
        // Painting is left to the default, and the procedure never sees WM_PAINT.
        if (message == WM_PAINT) return DefWindowProc(Handle(), message, wParam, lParam);
        return m_procedure(Handle(), message, wParam, lParam);
    }

private:
    WNDPROC m_procedure;
    HWND m_firstControl = nullptr;
    bool m_fillsScreen = false;
};

} // namespace

HWND CreateDialog(int resourceId, HWND owner, WNDPROC procedure)
{
    const DialogTemplate* layout = FindDialogTemplate(resourceId);
    if (!layout) return nullptr;

    RegisterClass<DialogWindow>(kDialogClass);
    // Moved down by the task bar's height, so that the dialog starts just below the bar.
    const RECT rect = ToPixels({0, 0, layout->size.cx, layout->size.cy}).Offset(0, GetSystemTaskBarHeight());
    HWND dialog = CreateWindowEx({.className = kDialogClass, .rect = rect, .parent = owner});
    if (!dialog) return nullptr;

    GetWindowObject<DialogWindow>(dialog)->Build(*layout, std::move(procedure));
    // Sent only now, when the handler can already find every control.
    SendMessage(dialog, WM_INITDIALOG);
    return dialog;
}

void SHInitDialog(HWND dialog)
{
    const auto window = GetWindowObject<DialogWindow>(dialog);
    if (!window) return;

    window->FillScreen();
    SipShowIM(false);
    TaskBar::Refresh();
}

bool HasDoneButton(HWND window)
{
    // Null for a window that is no dialog, which then has no button.
    const auto dialog = GetWindowObject<DialogWindow>(window);
    return dialog && dialog->FillsScreen();
}

bool IsDialogMessage(HWND dialog, const MSG& message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE) return false;
    // Only the dialog itself and its direct children count; a window nested deeper keeps its
    // Escape.
    if (message.hwnd != dialog && GetParent(message.hwnd) != dialog) return false;

    SendMessage(dialog, WM_COMMAND, IDCANCEL);
    return true;
}
