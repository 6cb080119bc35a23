/*
 * Gives pages that are pushed for one task their shared behaviour: full-page size, title, soft
 * keys, commands and closing. Messages come in through WndProc, which turns soft keys and Back
 * into OnCommand calls that a derived screen can override, and hands on to ZQCPage what it does
 * not consume. Closing goes through the window manager, so code that runs after a modal prompt has
 * to ask IsOpen first. Results go to the owner as messages.
 */
#include "screens/Screen.h"

#include "controls/fields/InputEdit.h"
#include "platform/window/Keys.h"
#include "platform/window/Message.h"
#include "screens/ClipboardView.h"
#include "screens/TextInputWnd.h"
#include "shell/ExitPrompt.h"
#include "shell/ShellIntegration.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"
#include "ui/Metrics.h"
#include "ui/ViewCommand.h"
#include "ui/softkeys/ToolsBar.h"

namespace {

/// The cookie of the exit prompt, which no screen gives to a prompt of its own.
constexpr LPARAM kExitQuestion = -1;

} // namespace

ZQCScreen::ZQCScreen(std::u16string_view title, ZQCPage* owner) : ZQCPage(true), m_pOwner(owner)
{
    m_strTitle = title;
    m_fSubScreen = true;
    FitToScreen();
}

LRESULT ZQCScreen::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: return OnCommand(LOWORD(wParam));
    case WM_KEYDOWN:
        // A Back that is taken goes on to ZQCPage instead of closing the screen.
        if (wParam != VK_BACK || IsBackTaken()) break;
        OnBack();
        return 1;
    case WM_SETTINGCHANGE:
        if (wParam != SETTINGCHANGE_RESET) break;
        SetTitle(m_strTitle, true);
        FitToScreen();
        ReLayout();
        break;
    case WM_PROMPT_RESULT:
        // A derived screen's own prompts may answer through the same message, so the cookie has to
        // match before Yes can end the program.
        if (lParam != kExitQuestion || ToPromptAnswer(wParam) != PromptAnswer::Yes) break;
        PostMessage(ZQCWindowMgr::GetMainWindow(), WM_CLOSE);
        break;
    case WM_EDIT_MODE: SetEditMode(wParam != 0); break;
    case WM_PASTE_TEXT:
        if (const auto* text = FromParam<const std::u16string>(wParam))
            SetFieldControlText(g_pPasteField, *text);
        break;
    default: break;
    }
    return ZQCPage::WndProc(message, wParam, lParam);
}

bool ZQCScreen::OnCommand(int command)
{
    switch (command) {
    case ScreenCommand::Accept:
    case ScreenCommand::Close: Close(); break;
    case EditCommand::Paste: PickTextToPaste(); break;
    case EditCommand::Copy: CopyInputEditSelection(); break;
    case EditCommand::LongText: ZQCTextInputWnd::EditActiveField(); break;
    case EditCommand::Confirm: Deactivate(); break;
    default: return false;
    }
    // A static call, so it may run even though Close has just taken the screen off its window.
    ZQCWindowMgr::Redraw();
    return true;
}

/// It deletes a character of a field that is being edited, and closes an open drop-down list.
bool ZQCScreen::IsBackTaken() const
{
    return GetInputEdit() || (m_pFocusObj && m_pFocusObj->Is(ObjectType::ListBox));
}

void ZQCScreen::PickTextToPaste()
{
    // The field is noted before another view comes to the front, because WM_PASTE_TEXT later
    // brings only the text.
    RememberPasteTarget();
    ZQCWindowMgr::GetInstance().PushView(std::make_unique<ZQCClipboardView>(this));
}

// Frame

void ZQCScreen::FitToScreen()
{
    const SIZE size = GetPageSize();
    ZQCPage::Move(0, 0, size.cx, size.cy);
}

void ZQCScreen::SetSoftKeys(const SoftKey& left, const SoftKey& right)
{
    ZQCToolsBar& bar = CreateToolsBar();
    bar.SetLeftButton(left.caption, left.action);
    bar.SetRightButton(right.caption, right.action);
}

RECT ZQCScreen::GetContentRect() const
{
    // For a sub-screen of 240 by 320 with a title bar of 20 and soft keys of 24, the result is {0,
    // 20, 240, 296}.
    int bars = SoftKeyBarHeight();
    if (!m_fSubScreen) bars += GetTabBarHeight() + GetFindBarHeight();
    return {0, GetTitleBarHeight(), m_rcItem.Width(), m_rcItem.Height() - bars};
}

void ZQCScreen::Place(ZQCObject& part, const RECT& rect)
{
    part.Move(rect.left, rect.top, rect.Width(), rect.Height());
}

// Leaving

void ZQCScreen::Close()
{
    // A second Close, for instance after a modal prompt during which the screen went away, does
    // nothing.
    if (!IsOpen()) return;
    Deactivate();
    ZQCWindowMgr::GetInstance().RemoveViewAt(m_nWindowIndex, this);
    ZQCWindowMgr::Redraw();
}

void ZQCScreen::CloseOrAskToExit()
{
    const ZQCWindowMgr& manager = ZQCWindowMgr::GetInstance();
    if (manager.GetWindowCount() == 1 && manager.GetViewCount(m_nWindowIndex) == 1)
        AskToExit();
    else
        Close();
}

void ZQCScreen::AskToExit()
{
    ShowExitPrompt(*this, kExitQuestion);
}

bool ZQCScreen::IsOpen() const
{
    return ZQCWindowMgr::IsObjectAlive(this);
}

bool ZQCScreen::IsInFront() const
{
    return ZQCWindowMgr::GetInstance().GetCurrentView() == this;
}

bool ZQCScreen::Confirm(std::u16string_view question, PromptStyle style)
{
    // The screen can be closed while the prompt runs, so IsOpen is asked after the answer, and a
    // Yes on a closed screen counts as a refusal.
    const PromptAnswer answer = ShowPrompt(this, question, style, {.modal = true});
    return (answer == PromptAnswer::Yes || answer == PromptAnswer::Ok) && IsOpen();
}

bool ZQCScreen::HasOwner() const
{
    return m_pOwner && ZQCWindowMgr::IsObjectAlive(m_pOwner);
}

void ZQCScreen::SendToOwner(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (m_pOwner) ZQCWindowMgr::SendCall(m_pOwner, message, wParam, lParam);
}

void ZQCScreen::OpenInOwner(std::u16string address, Source source)
{
    // Without an owner the address is dropped, but the screen closes all the same.
    SendToOwner(WM_OPEN_URL, ToParam(&address), source == Source::Typed);
    Close();
}
