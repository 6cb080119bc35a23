/*
 * Shows the browsing history as rows that carry their URLs, and clears it on request. The rows are
 * made once, in OnCreate, and a successful clearing empties them and sets a flag. OnRemoved acts
 * on that flag, so the history page hears of the change only when this view goes.
 */
#include "screens/HistoryView.h"

#include "controls/ImageItem.h"
#include "document/login/InlinePage.h"
#include "layout/Container.h"
#include "screens/stores/History.h"
#include "shell/Prompt.h"
#include "ui/BuiltinImages.h"
#include "ui/FontMgr.h"
#include "ui/ItemData.h"

namespace {

constexpr int kClearCommand = 1;

} // namespace

ZQCHistoryView::ZQCHistoryView(ZQCPage* owner) : ZQCListScreen(u"历史", Content::Rows, owner) {}

void ZQCHistoryView::OnCreate()
{
    SetFont(kFontContent);
    SetSoftKeys({u"清除", kClearCommand}, {u"取消", ScreenCommand::Close});

    const std::vector<ZQCHistoryItem>& items = ZQCHistory::GetInstance().GetItems();
    // The store is walked from its end: items 0, 1, 2 become rows 2, 1, 0. Each row has its URL
    // with it, so opening one needs no index into the store.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        ZQCImageItem& row = AddLinkRow(g_pIconListItem, item->title);
        row.SetUserData(kOpeningRow);
        row.SetItemData(MakeItemData(ItemListRow{.text = item->url}));
    }
    FocusRow(0);
}

void ZQCHistoryView::OnRemoved()
{
    ZQCListScreen::OnRemoved();
    if (!ZQCHistory::LetGo()) ShowSaveFailed();
    if (m_fHistoryCleared) g_ThisHistoryPage.OnPageChanged(true);
}

bool ZQCHistoryView::OnCommand(int command)
{
    if (command != kClearCommand) return ZQCListScreen::OnCommand(command);
    // An empty list asks nothing, yet the command still counts as handled.
    if (m_pList->GetChildCount() > 0 && Confirm(u"确定清除全部浏览历史？", PromptStyle::OkCancel))
        ClearHistory();
    return true;
}

void ZQCHistoryView::ClearHistory()
{
    if (!ZQCHistory::GetInstance().Clear()) {
        // On failure the rows stay and the flag remains false, so they still match the store.
        ShowPrompt(this, u"清除失败。", PromptStyle::Ok, {.modal = true});
        return;
    }
    m_fHistoryCleared = true;
    ClearRows();
}

void ZQCHistoryView::OnItemActivate(ZQCObject*, ZQCItemData* data)
{
    if (const auto* row = ItemAs<ItemListRow>(data)) OpenInOwner(row->text);
}
