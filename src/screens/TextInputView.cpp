#include "screens/TextInputView.h"

#include "controls/FieldEx.h"
#include "controls/InputEdit.h"
#include "ui/FontMgr.h"
#include "ui/Messages.h"
#include "ui/ViewCommand.h"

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
    m_pField->m_nLines = kFieldLines;
    SetSoftKeys({u"菜单", m_menu}, {u"确定", ScreenCommand::Accept});
}

void ZQCTextInputView::ReLayout()
{
    Place(*m_pField, GetContentRect());
    if (!IsInFront()) return;
    SetFocusObj(m_pField);
    m_pField->Activate(true);
}

/// A press on a soft key would end the editing, and the selection that the menu works on would be lost.
void ZQCTextInputView::OnLButtonDown(int x, int y)
{
    if (m_pField->HitTest(x, y)) return ZQCScreen::OnLButtonDown(x, y);
    m_pFocusObj = nullptr;
    ZQCScreen::OnLButtonDown(x, y);
    m_pFocusObj = m_pField;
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

    std::u16string text = m_pField->GetText();
    if (text.ends_with(u'\n')) text.pop_back();
    if (text.empty()) {
        ShowPrompt(this, u"请输入内容");
        return;
    }
    SendToOwner(WM_FIND_TEXT, static_cast<WPARAM>(m_nMode), ToParam(&text));
    Close();
}
