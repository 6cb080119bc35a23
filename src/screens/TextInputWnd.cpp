/*
 * Runs a modal dialog that one edit control fills. The text travels in m_text: the constructor
 * stores it, OnInitDialog puts it into the control and OnOK reads it back. EditActiveField does
 * this for the field being edited and pastes the result into it.
 */
#include "screens/TextInputWnd.h"

#include "controls/fields/InputEdit.h"
#include "platform/system/InputPanel.h"
#include "platform/system/ResourceTables.h"
#include "platform/system/SystemMenuBar.h"
#include "platform/window/Window.h"
#include "shell/ShellIntegration.h"
#include "shell/WindowMgr.h"
#include "ui/skin/Skin.h"

#include <utility>

std::optional<std::u16string> ZQCTextInputWnd::Edit(std::u16string_view text)
{
    ZQCTextInputWnd dialog(text);
    ShowTaskBar(true);
    const DialogResult result = dialog.DoModal(IDD_TEXT_INPUT, ZQCWindowMgr::GetMainWindow());
    ShowTaskBar(false);
    // An emptied text counts as a cancel, so EditActiveField then leaves its field alone.
    if (result != DialogResult::Ok || dialog.m_text.empty()) return std::nullopt;
    return std::move(dialog.m_text);
}

void ZQCTextInputWnd::EditActiveField()
{
    ZQCEditField* field = GetInputEditOwner();
    if (!field) return;

    // The editing may end while the dialog runs, as when the screen is turned, and the field may even go.
    RememberPasteTarget();
    // The dialog would show a password in the clear and let it be copied.
    const std::optional<std::u16string> text = Edit(field->IsPassword() ? u"" : field->GetText());
    // The pointer is compared before it is used, as the field may be gone by now. On a mismatch
    // the typed text is dropped.
    if (text && g_pPasteField == field) field->PasteText(*text);
}

LRESULT ZQCTextInputWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog();
    case WM_SETTINGCHANGE:
        // The input panel has changed, and the room above it with it.
        if (wParam == SPI_SETSIPINFO) PlaceEdit();
        return 1;
    case WM_CTLCOLOREDIT: return ZQCSkin::GetInstance().GetPageBrush();
    case WM_LBUTTONDOWN: return 1;
    default: return ZQCDialog::WindowProc(message, wParam, lParam);
    }
}

bool ZQCTextInputWnd::OnInitDialog()
{
    ZQCDialog::OnInitDialog();
    SHCreateMenuBar(GetHandle(), IDR_DIALOG_MENUBAR);
    PlaceEdit();
    SetWindowText(GetEdit(), m_text);
    SetWindowText(GetHandle(), u"文本输入");
    return true;
}

void ZQCTextInputWnd::OnOK()
{
    // Read before the base class handles OK, while the control still exists.
    m_text = GetWindowText(GetEdit());
    ZQCDialog::OnOK();
}

HWND ZQCTextInputWnd::GetEdit() const
{
    return GetDlgItem(GetHandle(), IDC_TEXT_INPUT_EDIT);
}

void ZQCTextInputWnd::PlaceEdit() const
{
    RECT rect = GetClientRect(GetHandle());
    // A client area 268 high with a panel of 80 leaves the control 188.
    if (const SIPINFO panel = SipGetInfo(); panel.shown) rect.bottom -= panel.rect.Height();
    MoveWindow(GetEdit(), rect);
}
