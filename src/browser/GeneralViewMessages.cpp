// CGeneralView: its window messages, but for those of the loading.

#include "browser/GeneralView.h"
#include "browser/home/HomeFrame.h"
#include "browser/loading/ViewLoader.h"
#include "controls/ListBox.h"
#include "controls/fields/InputEdit.h"
#include "controls/text/FindBar.h"
#include "document/builders/LinkLists.h"
#include "document/login/InlinePage.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Options.h"
#include "net/Http.h"
#include "platform/kernel/Debug.h"
#include "platform/window/Window.h"
#include "screens/TextInputView.h"
#include "shell/LableCtrl.h"
#include "shell/PagePrompt.h"
#include "shell/Prompt.h"
#include "shell/ShellIntegration.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"
#include "ui/softkeys/ToolsBar.h"

namespace {

const std::u16string& TextOf(uintptr_t parameter)
{
    return *FromParam<const std::u16string>(parameter);
}

/// What is typed while a touch screen's find bar shows goes to its field, which the first character opens.
void OnChar(WPARAM character, LPARAM flags)
{
    if (!ZQCGeneralPage::IsFindBarShown()) return;
    if (GetFindBar().IsSearchField(GetInputEditOwner()))
        GetFindBar().WndProc(WM_CHAR, character, flags);
    else if (!GetInputEdit())
        GetFindBar().OpenFieldWith(static_cast<char16_t>(character));
}

/// Meanwhile the phone's own keys, each followed by the character that it types, only type it: neither a
/// shortcut nor the page sees them.
bool TypesIntoFindBar(WPARAM key)
{
    const bool types = (key >= '0' && key <= '9') || key == VK_F8 || key == VK_F9;
    return types && ZQCGeneralPage::IsFindBarShown() && !GetInputEdit();
}

/// Taps that piled up on nothing must not land on whatever comes next.
void OnDoubleTap(const CGeneralView& view)
{
    if (!view.IsItemActivated()) FlushInputMessages();
}

void OnLoadUrl(CGeneralView& view, const std::u16string& address)
{
    FlushInputMessages();
    view.LoadInPlace(view.FillInPageVariables(address));
    view.m_card.m_strTimerUrl.clear();
}

void OnPromptResult(CGeneralView& view, PromptAnswer answer, LPARAM cookie)
{
    if (answer == PromptAnswer::Yes && cookie == CGeneralView::kExitPrompt) {
        PostMessage(ZQCWindowMgr::GetMainWindow(), WM_CLOSE);
    } else if (answer == PromptAnswer::LeftKey || answer == PromptAnswer::RightKey) {
        const auto* key = FromParam<const ZQCPromptKey>(cookie);
        if (key && !key->m_strLink.empty()) view.RequestPage(key->m_strLink);
    }
}

void OnListPick(CGeneralView& view, const ZQCListItem* option)
{
    if (!option || !view.GetCurFrame()) return;
    if (!option->m_strExtra.empty()) {
        view.Navigate(option->m_strExtra);
        view.m_navigation.m_strListPickUrl = option->m_strExtra;
    } else if (option->m_server.action != 0) {
        view.RequestAction(option->m_server);
    }
}

void OnViewActivate(CGeneralView& view, bool active)
{
    if (!active && IsSmartPhone() && ZQCOptions::GetInstance().m_bFindBarShown) view.SetSmartPhoneKeys(false);
}

/// Brings the header of a section that was opened to the top of the view, or back to where it was.
void OnScrollPage(const CGeneralView& view, bool toTop, int headerTop)
{
    ZQCFrameBase* content = view.GetContentFrame();
    if (!content) return;
    const int distance = headerTop - content->GetAbsRect().top;
    content->Scroll(toTop ? -distance : distance);
    ZQCWindowMgr::Redraw();
}

void OnPasteText(const std::u16string& text)
{
    SetFieldControlText(g_pPasteField, text);
    // The clipboard screen is still in front of the page that is to be searched.
    if (GetFindBar().IsSearchField(g_pPasteField)) ZQCWindowMgr::PostTask([] { GetFindBar().Find(nullptr); });
}

void OnFindText(CGeneralView& view, TextInputMode purpose, const std::u16string& text)
{
    if (purpose != TextInputMode::Find || text.empty()) return;
    if (GetFindBar().Find(&view, text) > 0)
        view.SetSmartPhoneKeys(true);
    else
        ShowPrompt(&view, u"未找到匹配项");
}

void OnInlinePageChanged(ViewLoader& loader, const ZQCInlineHook& hook, const ZQCInlinePage& page)
{
    DebugPrint("pBlock(%p) pElement(%p) pFrame(%p)", hook.m_pBlock, hook.m_pTree.get(), hook.m_pFrame);
    if (!hook.m_pFrame) return;
    if (page.IsNamed(ZQCInlinePage::kHistoryName)) {
        hook.m_pBlock->ClearContent();
        BuildHistoryBlock(*hook.m_pBlock);
    } else if (hook.m_pTree) {
        loader.ShowInlinePage(hook);
    }
    ZQCWindowMgr::Redraw();
}

void OnClearHttpBuffer(const CGeneralView& view)
{
    DebugPrint("Clear the http buffer of View %d\n", view.m_nWindowIndex);
    if (view.m_pHttp) view.m_pHttp->m_Body.Clear();
}

void OnShowMenuHint()
{
    const ZQCPage* view = ZQCWindowMgr::GetInstance().GetCurrentView();
    if (view && view->GetToolsBar() && view->GetCurFrame() && view->GetCurFrame()->GetPopupMenu())
        view->GetToolsBar()->ShowTip(u"按(#)键显示快捷菜单", CGeneralView::kTipDuration);
}

} // namespace

LRESULT CGeneralView::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: return OnCommand(LOWORD(wParam), FromParam<const ZQCMenuBar>(lParam));
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (TypesIntoFindBar(wParam) || HandleShortcutKey(*this, static_cast<int>(wParam))) return 1;
        break;
    case WM_CHAR: OnChar(wParam, lParam); break;
    case WM_LBUTTONDBLCLK: OnDoubleTap(*this); break;
    case WM_TIMER: OnTimer(wParam); break;

    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) == WA_ACTIVE);
        if (LOWORD(wParam) == WA_ACTIVE) OnWindowShown(true);
        break;
    case WM_VIEW_ACTIVATE:
        OnViewActivate(*this, wParam != 0);
        OnWindowShown(wParam != 0);
        break;
    case WM_SETTINGCHANGE:
        if (wParam == SETTINGCHANGE_RESET) OnScreenChanged(lParam == kSettingsChanged);
        if (wParam == SPI_SETSIPINFO) OnInputPanelChanged();
        break;
    case WM_EDIT_MODE:
        SetEditMode(wParam != 0);
        if (wParam) OnEditStarted();
        break;

    case WM_PAGE_BACK: ShowVisitedPage(GetCurIndex() - 1); break;
    case WM_PAGE_FORWARD: ShowVisitedPage(GetCurIndex() + 1); break;
    case WM_SHOW_CACHED_PAGE: ShowVisitedPage(static_cast<int>(wParam)); break;
    case WM_OPEN_URL: OpenUrl(TextOf(wParam), lParam != 0); break;
    case WM_LOAD_URL: OnLoadUrl(*this, TextOf(wParam)); break;
    case WM_POST_FORM: RequestPage(TextOf(wParam)); break;
    case WM_CLEAR_HTTPBUF: OnClearHttpBuffer(*this); break;
    case WM_LIST_PICK: OnListPick(*this, FromParam<const ZQCListItem>(lParam)); break;

    case WM_TAB_SELCHANGE:
        SwitchHomeTab(*FromParam<ZQCLableCtrl>(wParam), LOWORD(lParam), static_cast<int16_t>(HIWORD(lParam)));
        break;
    case WM_SELECT_HOME: OnSelectHome(); break;
    case WM_SCROLL_PAGE: OnScrollPage(*this, wParam != 0, static_cast<int>(lParam)); break;
    case WM_INLINEPAGECHANGED:
        OnInlinePageChanged(*m_loader, *FromParam<ZQCInlineHook>(wParam), *FromParam<ZQCInlinePage>(lParam));
        break;
    case WM_PASTE_TEXT: OnPasteText(TextOf(wParam)); break;
    case WM_FIND_TEXT: OnFindText(*this, static_cast<TextInputMode>(wParam), TextOf(lParam)); break;

    case WM_SHOW_MESSAGE: ShowPrompt(this, *FromParam<const ZQCPagePrompt>(lParam)); break;
    case WM_EMPTY_POST: Tell(u"帖子内容不能为空！"); break;
    case WM_PROMPT_RESULT: OnPromptResult(*this, ToPromptAnswer(wParam), lParam); break;
    case WM_SHOW_MENU_HINT: OnShowMenuHint(); break;
    case WM_OFFER_UPDATE: OnOfferUpdate(); break;

    // From the view's own request and picture runs, numbered by their generation (Courier.h)
    case WM_SERVERS_ASKED:
    case WM_REQUEST_PROGRESS:
    case WM_REQUEST_HEADER:
    case WM_ATTACHMENT:
    case WM_PACKAGE_PAGE:
    case WM_PACKAGE_IMAGES:
    case WM_MARKUP_DATA:
    case WM_HOMEPAGE_READY:
    case WM_REQUEST_DONE:
    case WM_REQUEST_FAILED:
    case WM_IMAGE_CONNECTING:
    case WM_IMAGE_STATUS:
    case WM_IMAGE_READY:
    case WM_IMAGES_DONE:
    case WM_LINK_READ:
    case WM_BGRD_DONE: m_loader->OnThreadMessage(message, wParam, lParam); break;

    default: break;
    }
    return ZQCGeneralPage::WndProc(message, wParam, lParam);
}
