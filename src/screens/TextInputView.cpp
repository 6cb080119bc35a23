#include "screens/TextInputView.h"

#include "controls/fields/FieldEx.h"
#include "controls/fields/InputEdit.h"
#include "platform/controls/EditControl.h"
#include "ui/FontMgr.h"
#include "ui/Messages.h"
#include "ui/ViewCommand.h"

#include <utility>

namespace {

constexpr int kCutCommand = 553;
constexpr int kFieldLines = 5;

} // namespace

ZQCTextInputView::ZQCTextInputView(ZQCPage* owner, TextInputMode mode)
    : ZQCScreen(u"查找", owner),
      m_menu{
          {u"复制", EditCommand::Copy},
          {u"粘贴", EditCommand::Paste},
          {u"剪切", kCutCommand},
          {u"取消", ScreenCommand::Close},
      },
      m_nMode(mode)
{
}

void ZQCTextInputView::OnCreate()
{
    SetFont(kFontContent);
    m_pField = AddChild(std::make_unique<ZQCFieldEx>());
    m_pField->m_nRows = kFieldLines;
    SetSoftKeys({u"菜单", m_menu}, {u"确定", ScreenCommand::Accept});
}

void ZQCTextInputView::ReLayout()
{
    Place(*m_pField, GetContentRect());
    if (IsInFront()) BeginEditing();
}

void ZQCTextInputView::BeginEditing()
{
    SetFocusObj(m_pField);
    m_pField->Activate(true);
    const std::optional<TextRange> selection = std::exchange(m_selection, std::nullopt);
    if (const auto edit = GetInputEditControl(); edit && selection) edit->Select(*selection);
}

/// There is nowhere else for the focus to go, so an arrow key at the text's edge does not end the editing.
bool ZQCTextInputView::OnKeyDown(int key)
{
    return GetInputEdit() || ZQCScreen::OnKeyDown(key);
}

/// A press on a soft key ends the editing. It resumes when the menu has closed, with the selection that the
/// menu's commands work on.
LRESULT ZQCTextInputView::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        const auto edit = GetInputEditControl();
        m_selection = edit ? std::optional(edit->GetSelection()) : std::nullopt;
    } else if (message == WM_ACTIVATE && LOWORD(wParam) == WA_ACTIVE && !GetInputEdit()) {
        BeginEditing();
    }
    return ZQCScreen::WndProc(message, wParam, lParam);
}

bool ZQCTextInputView::OnCommand(int command)
{
    switch (command) {
    case ScreenCommand::Accept: Accept(); break;
    case kCutCommand: CutInputEditSelection(); break;
    default: return ZQCScreen::OnCommand(command);
    }
    return true;
}

void ZQCTextInputView::Accept()
{
    if (!HasOwner()) return Close();

    // The text as typed: a line break at its end is the user's own, the field keeps none of its own there.
    std::u16string text = m_pField->GetText();
    if (text.empty()) {
        ShowPrompt(this, u"请输入内容");
        return;
    }
    SendToOwner(WM_FIND_TEXT, static_cast<WPARAM>(m_nMode), ToParam(&text));
    Close();
}
