/*
 * Lists the store's copied texts and then its phrases, and lets the user edit, delete, mark or
 * pick them. Refill rebuilds the rows and m_positions, which maps each row to its place in the
 * store, and every action starts from that mapping. With an owner the view is a picker that sends
 * the chosen text and closes, and without one a choice opens the editor. Deletions happen in two
 * steps: a command shows a prompt with a cookie, and WM_PROMPT_RESULT brings the cookie back to
 * OnPromptResult.
 */
#include "screens/ClipboardView.h"

#include "controls/ImageItem.h"
#include "layout/Container.h"
#include "platform/kernel/Utf16.h"
#include "platform/window/Clipboard.h"
#include "screens/TextInputWnd.h"
#include "screens/stores/Clipboard.h"
#include "shell/Prompt.h"
#include "ui/BuiltinImages.h"
#include "ui/FontMgr.h"
#include "ui/Messages.h"

namespace {

namespace Command {
enum : int { Return = 501, Edit = 753, Delete, DeleteCopies, NewPhrase, Mark, Unmark, CopyToSystem };
}

/// The cookies of the prompts.
namespace Question {
enum : LPARAM { DeleteCopies = 11, DeleteItem };
}

constexpr size_t kLongestTitle = 200;

ZQCClipboard& Store()
{
    return ZQCClipboard::GetInstance();
}

std::u16string_view TitleOf(std::u16string_view text)
{
    // A text of 200 UTF-16 units is shown whole, and one of 201 is cut with a limit of 199. The
    // result may point into `text`, which must outlive it.
    return text.size() > kLongestTitle ? TruncateText(text, kLongestTitle - 1) : text;
}

} // namespace

ZQCClipboardView::ZQCClipboardView(ZQCPage* owner)
    : ZQCListScreen(u"剪贴板", Content::Rows, owner),
      m_menu{
          {u"编辑", Command::Edit},
          {u"删除", Command::Delete},
          {u"清空当前复制条目", Command::DeleteCopies},
          {u"新建常用短语", Command::NewPhrase},
          {u"标记为常用短语", Command::Mark},
          {u"取消标记常用短语", Command::Unmark},
          {u"拷贝到系统剪贴板", Command::CopyToSystem},
      },
      m_fPicker(owner != nullptr)
{
}

void ZQCClipboardView::OnCreate()
{
    SetFont(kFontContent);
    SetSoftKeys({u"菜单", m_menu}, {u"返回", Command::Return});
    Refill();
}

void ZQCClipboardView::OnRemoved()
{
    ZQCListScreen::OnRemoved();
    if (!ZQCClipboard::LetGo()) ShowSaveFailed();
}

// Rows

void ZQCClipboardView::Refill(std::optional<int> position)
{
    // The focus is read before the rows go. Without a focused row, the first one is used.
    int focusRow = std::max(m_pList->GetFocusIndex(), 0);
    ClearRows();
    m_positions.clear();

    const std::vector<ZQCClipItem>& items = Store().GetItems();
    // Two passes group the rows without touching the store. If it holds copy A, phrase B and copy
    // C, the rows are A, C, B and m_positions is 0, 2, 1, so position 1 puts the focus on row 2.
    // An empty `position` equals no index, which leaves the old row number in force.
    for (const bool phrases : {false, true}) {
        for (int index = 0; index < Count(items); ++index) {
            if (items[index].isPhrase != phrases) continue;
            if (index == position) focusRow = Count(m_positions);
            m_positions.push_back(index);
            AddRow(phrases ? g_pIconPhrase : g_pIconClip, TitleOf(items[index].text))
                .SetUserData(kOpeningRow);
        }
    }
    FocusRow(focusRow);
}

std::optional<int> ZQCClipboardView::GetFocusedPosition() const
{
    const int row = m_pList->GetFocusIndex();
    // The position dates from the last Refill, so it is checked against the present number of
    // items.
    if (row == ZQCBlock::kNoChild || m_positions[row] >= Count(Store().GetItems())) return std::nullopt;
    return m_positions[row];
}

void ZQCClipboardView::OnItemActivate(ZQCObject*, ZQCItemData*)
{
    const std::optional<int> position = GetFocusedPosition();
    if (!position) return;
    if (!m_fPicker) return Edit(*position);

    const std::u16string text = Store().GetItems()[*position].text;
    // The owner gets a pointer to this local copy, which is valid only until the method returns.
    SendToOwner(WM_PASTE_TEXT, ToParam(&text));
    Close();
}

// Commands

LRESULT ZQCClipboardView::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PROMPT_RESULT && ToPromptAnswer(wParam) == PromptAnswer::Ok) OnPromptResult(lParam);
    return ZQCListScreen::WndProc(message, wParam, lParam);
}

bool ZQCClipboardView::OnCommand(int command)
{
    switch (command) {
    case Command::Return: Close(); break;
    case Command::DeleteCopies:
        ShowPrompt(this, u"确认删除所有复制条目？", PromptStyle::OkCancel,
                   {.cookie = Question::DeleteCopies});
        break;
    case Command::NewPhrase:
        // The view may have been closed by the time the editor returns, so IsOpen is asked before
        // the rows are touched. No text means that nothing is added.
        if (const auto text = ZQCTextInputWnd::Edit({}); text && IsOpen()) AddPhrase(*text);
        break;
    case Command::Edit:
    case Command::Delete:
    case Command::Mark:
    case Command::Unmark:
    case Command::CopyToSystem:
        if (const std::optional<int> position = GetFocusedPosition()) OnItemCommand(command, *position);
        break;
    default: return ZQCListScreen::OnCommand(command);
    }
    return true;
}

void ZQCClipboardView::OnItemCommand(int command, int position)
{
    // This is a copy because the calls below may change the item that it came from.
    const std::u16string text = Store().GetItems()[position].text;
    switch (command) {
    case Command::Edit: Edit(position); break;
    case Command::Delete:
        // This only asks. OnPromptResult does the deleting, on the row that has the focus when the
        // answer comes.
        ShowPrompt(this, u"确认删除该条记录？", PromptStyle::OkCancel, {.cookie = Question::DeleteItem});
        break;
    case Command::CopyToSystem: SetClipboardText(text); break;
    case Command::Mark:
    case Command::Unmark:
        Store().SetPhrase(text, command == Command::Mark, position);
        // Marking moves the row to the other group, so the focus follows the store position and
        // not the row number.
        Refill(position);
        break;
    default: break;
    }
}

void ZQCClipboardView::OnPromptResult(LPARAM question)
{
    if (question == Question::DeleteCopies) {
        Store().RemoveCopies();
    } else if (const auto position = GetFocusedPosition(); position && question == Question::DeleteItem) {
        const std::u16string text = Store().GetItems()[*position].text;
        Store().Remove(text, *position);
    }
    // Without a position the row number is kept, so after a deletion the next row has the focus,
    // or the last one if there is none.
    Refill();
}

void ZQCClipboardView::OnUserNotify(int code, LPARAM data)
{
    if (code == kAddPhrase && data) AddPhrase(*FromParam<const std::u16string>(data));
}

void ZQCClipboardView::Edit(int position)
{
    const std::u16string text = Store().GetItems()[position].text;
    const std::optional<std::u16string> edited = ZQCTextInputWnd::Edit(text);
    if (!edited || !IsOpen()) return;
    // The store gets the old text along with the position. Both were taken before the editor
    // opened.
    Store().Replace(text, *edited, position);
    Refill(position);
}

void ZQCClipboardView::AddPhrase(std::u16string_view text)
{
    // A new phrase is looked for at the end of the store: with 5 items after adding, at position
    // 4. If Add returns false, the rows stay as they are.
    if (Store().Add(text, true)) Refill(Count(Store().GetItems()) - 1);
}
