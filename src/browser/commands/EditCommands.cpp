/*
 * Acts on the field being edited: pastes into it, replaces its text or ends the edit.
 */
#include "browser/commands/EditCommands.h"

#include "browser/GeneralView.h"
#include "browser/commands/Screens.h"
#include "controls/fields/InputEdit.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Window.h"
#include "shell/WindowMgr.h"
#include "ui/ViewCommand.h"

void PasteFromClipboardScreen(CGeneralView& view)
{
    RememberPasteTarget();
    OpenClipboardPicker(view);
}

void ReplaceEditText()
{
    const std::u16string text = GetClipboardText();
    if (GetInputEdit() && !text.empty()) SetWindowText(GetInputEdit(), text);
}

void ConfirmEdit(CGeneralView& view)
{
    const ZQCEditField* field = GetInputEditOwner();
    // Looked up before the field is deactivated, because afterwards it may no longer be the owner.
    // The holder is told once the edit has ended.
    ZQCObject* holder = field ? field->GetParent() : nullptr;
    DeactivateInputEditOwner();
    view.Deactivate();
    if (holder) holder->OnUserNotify(ViewCommand::ConfirmFind, ToParam<ZQCPage>(&view));
    ZQCWindowMgr::Redraw();
}
