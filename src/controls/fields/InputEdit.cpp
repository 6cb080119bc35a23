#include "controls/fields/InputEdit.h"

#include "foundation/GlobalStrings.h"
#include "platform/controls/EditControl.h"
#include "platform/gdi/Region.h"
#include "platform/system/InputPanel.h"
#include "platform/system/PopupMenu.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Gesture.h"
#include "screens/stores/Clipboard.h"
#include "shell/WindowMgr.h"
#include "ui/LayoutLock.h"
#include "ui/Messages.h"
#include "ui/PageLoans.h"
#include "ui/skin/Skin.h"

#include <utility>

namespace {

enum MenuCommand : int { kUndo = 403, kCut, kCopy, kPaste, kDelete, kSelectAll };

/// What a key that the input method takes for itself arrives as.
constexpr WPARAM VK_PROCESSKEY = 0xE5;

HWND g_hInputEdit = nullptr;
/// Fields that are built or laid out on other threads ask whether they are the owner.
std::atomic<ZQCEditField*> g_pInputEditOwner = nullptr;
/// The page has yet to hear of a change, which it does when the change is painted.
bool g_fCharTyped = false;
/// The input method took the last key that went down, so a Back that follows is its own and deletes nothing.
bool g_fImeKey = false;

void ForgetInputEdit()
{
    g_hInputEdit = nullptr;
    if (ZQCEditField* owner = g_pInputEditOwner.exchange(nullptr))
        PageLoans::Forget(*owner, PageLoans::Kind::EditWindow);
    g_fCharTyped = false;
    g_fImeKey = false;
}

void ClipInputEdit(const RECT& rect, const RECT& clip)
{
    const RECT visible{rect.left, std::max(rect.top, clip.top), rect.right,
                       std::min(rect.bottom, clip.bottom)};
    SetWindowRgn(g_hInputEdit, Region(visible.Offset(-rect.left, -rect.top)));
}

void PostTextChanged()
{
    PostMessage(ZQCWindowMgr::GetMainWindow(), WM_CHAR);
}

LRESULT SendToPage(UINT message, const MSG& key)
{
    return SendMessage(ZQCWindowMgr::GetMainWindow(), message, key.wParam, key.lParam);
}

/// The page may have ended the editing by now.
void PassOn(const MSG& key)
{
    if (const auto edit = GetWindowObject(key.hwnd)) edit->WndProc(key.message, key.wParam, key.lParam);
}

/// For a page that has asked for the window's keys.
void OfferKey(const MSG& key)
{
    const bool used = SendToPage(WM_EDIT_KEY, key) != 0;
    const bool isChar = key.message == WM_CHAR;
    const bool isVertical = !isChar && (key.wParam == VK_UP || key.wParam == VK_DOWN);
    const bool isEnter = key.wParam == VK_RETURN || key.wParam == VK_ACTION;
    if (isVertical || (isEnter && used)) {
        SendToPage(key.message, key);
        return;
    }
    if (isChar && IsSmartPhone()) PostTextChanged();
    PassOn(key);
    if (!isChar && !used) SendToPage(key.message, key);
}

/// Releasing Back deletes a character, and the page sees the key-up of a backspace, unless the input method
/// took the key as it went down.
MSG FilterBackKey(const MSG& key)
{
    if (key.message == WM_KEYDOWN) g_fImeKey = key.wParam == VK_PROCESSKEY;
    if (key.message != WM_KEYUP || key.wParam != VK_TBACK || g_fImeKey) return key;

    PostMessage(key.hwnd, WM_CHAR, VK_BACK);
    return {key.hwnd, WM_KEYUP, VK_BACK, 1};
}

void RouteKey(const MSG& key)
{
    const LayoutLock lock;
    if (SendToPage(WM_EDIT_KEYQUERY, key)) return OfferKey(key);

    const MSG routed = FilterBackKey(key);
    // The page comes first: a field decides by the caret's line before the key moves it.
    if (routed.message != WM_CHAR) SendToPage(routed.message, routed);
    if (ZQCEditField::From(GetInputEditOwner())) PassOn(routed);
}

void ShowEditMenu(const EditControl& edit, POINT point)
{
    const std::vector<MenuItem> items{
        {kUndo, u"撤销", edit.CanUndo()},
        {kCut, u"剪切", edit.CanCopy()},
        {kCopy, u"复制", edit.CanCopy()},
        {kDelete, u"删除", !edit.GetSelection().IsEmpty()},
        {kPaste, u"粘贴", !GetClipboardText().empty()},
        {},
        {kSelectAll, u"全选", !GetWindowText(edit.Handle()).empty()},
    };
    TrackPopupMenuEx(items, ClientToScreen(edit.Handle(), point), edit.Handle());
}

void OnMenuCommand(EditControl& edit, int command)
{
    switch (command) {
    case kUndo: edit.Undo(); break;
    case kCut: edit.Cut(); break;
    case kCopy: CopyInputEditSelection(); break;
    case kPaste: edit.Paste(); break;
    case kDelete: edit.Clear(); break;
    case kSelectAll: edit.SelectAll(); break;
    default: break;
    }
}

LRESULT InputEditWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::shared_ptr<EditControl> edit = GetWindowObject<EditControl>(window);
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: RouteKey({window, message, wParam, lParam}); return 0;
    case WM_COMMAND: OnMenuCommand(*edit, LOWORD(wParam)); return 0;
    case WM_LBUTTONDOWN: {
        SipShowIM(true);
        const bool held = SHRecognizeGesture();
        // Messages are handled while the pen rests, and one of them may have taken the field away.
        if (!IsWindow(window)) return 0;
        if (!held) break;
        ShowEditMenu(*edit, PenPoint(lParam));
        return 0;
    }
    case WM_SETTEXT: g_fCharTyped = true; break;
    case WM_PAINT:
        if (std::exchange(g_fCharTyped, false)) PostTextChanged();
        break;
    case WM_DESTROY:
        if (window == g_hInputEdit) ForgetInputEdit();
        break;
    default: break;
    }
    return edit->WndProc(message, wParam, lParam);
}

} // namespace

void CreateInputEdit(const RECT& rect, const std::optional<RECT>& clip, std::u16string_view text,
                     uint32_t style, ZQCEditField& owner, HFONT font)
{
    DestroyInputEdit();
    if (!clip) return;

    g_hInputEdit = CreateWindowEx({.className = kEditClass,
                                   .text = text,
                                   .style = style | WS_CHILD | WS_VISIBLE,
                                   .rect = rect,
                                   .parent = ZQCWindowMgr::GetMainWindow()});
    const std::shared_ptr<EditControl> edit = GetInputEditControl();
    if (!edit) return;

    g_pInputEditOwner = &owner;
    // Lets go of the window and tells the view that the editing has ended.
    PageLoans::Lend(owner, PageLoans::Kind::EditWindow, [&owner] { owner.OnRemoved(); });
    edit->SetFont(font);
    if (const auto look = ZQCSkin::GetInstance().GetWidgetState(u"textbox", WidgetState::Hover))
        edit->SetTextColor(look->foreColor);
    ClipInputEdit(rect, *clip);
    SubclassWindow(g_hInputEdit, InputEditWndProc);
    FocusInputEdit();
    SipShowIM(true);
}

void DestroyInputEdit()
{
    const HWND window = g_hInputEdit;
    if (!window) return;

    // Forgotten first, or the main window would hand the focus straight back.
    ForgetInputEdit();
    SipShowIM(false);
    DestroyWindow(window);
}

HWND GetInputEdit()
{
    return g_hInputEdit;
}

std::shared_ptr<EditControl> GetInputEditControl()
{
    return GetWindowObject<EditControl>(g_hInputEdit);
}

ZQCEditField* GetInputEditOwner()
{
    return g_pInputEditOwner;
}

std::optional<std::u16string> GetInputEditText()
{
    if (!g_hInputEdit) return std::nullopt;
    return GetWindowText(g_hInputEdit);
}

void MoveInputEdit(const RECT& rect, const RECT& clip)
{
    MoveWindow(g_hInputEdit, rect);
    ClipInputEdit(rect, clip);
}

void LimitInputEdit(int maxLength)
{
    if (const auto edit = GetInputEditControl()) edit->LimitText(maxLength);
}

void FocusInputEdit()
{
    if (g_hInputEdit) SetFocus(g_hInputEdit);
}

void DeactivateInputEditOwner()
{
    if (ZQCEditField* owner = g_pInputEditOwner) owner->Deactivate();
}

void CopyInputEditSelection()
{
    const auto edit = GetInputEditControl();
    if (edit && edit->Copy()) ZQCClipboard::GetInstance().AddFromSystem();
}

void CutInputEditSelection()
{
    const auto edit = GetInputEditControl();
    if (edit && edit->Cut()) ZQCClipboard::GetInstance().AddFromSystem();
}
