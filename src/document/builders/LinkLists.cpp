#include "document/builders/LinkLists.h"

#include "controls/ImageItem.h"
#include "controls/LinkGroup.h"
#include "controls/text/CtrlTextEx.h"
#include "document/builders/ContentControls.h"
#include "document/builders/LinkCommand.h"
#include "document/compiled/PageElement.h"
#include "layout/Frame.h"
#include "screens/stores/History.h"
#include "shell/menu/MenuBar.h"
#include "ui/BuiltinImages.h"
#include "ui/ViewCommand.h"

namespace {

constexpr int kHistoryRows = 10;
/// A row that has a user word opens at the second tap.
constexpr intptr_t kListRow = 1;
constexpr std::u16string_view kMore = u"更多>>";

std::unique_ptr<ZQCImageItem> MakeHistoryRow(const ZQCHistoryItem& entry)
{
    auto row = std::make_unique<ZQCImageItem>();
    row->SetUserData(kListRow);
    row->SetItemData(MakeItemData(ItemListRow{entry.url}));
    row->m_strSkinName = u"block_content";
    row->m_strTextSkinName = u"link";
    row->m_fNoSeparator = true;
    row->SetTitleBold(false);
    row->SetTitle(entry.title);
    row->SetPicture(g_pIconListItem);
    return row;
}

} // namespace

void BuildHistoryBlock(ZQCBlock& block)
{
    const ZQCHistory& history = ZQCHistory::GetInstance();
    const int count = history.GetCount();
    if (count == 0) block.AddChild(std::make_unique<ZQCCtrlTextEx>(u"暂无历史记录"));

    for (int row = 0; row < std::min(count, kHistoryRows); ++row)
        block.AddChild(MakeHistoryRow(history.GetAt(count - 1 - row)));
    if (count <= kHistoryRows) return;

    ZQCCtrlTextEx* more = block.Append(std::make_unique<ZQCCtrlTextEx>(kMore));
    MakeLink(*more, MakeCommandItem(u"{viewhistory}"));
    more->m_fUnderline = true;
}

void FillLinkGroup(const ZQCPageElement& element, ZQCLinkGroup& group)
{
    ItemLink selected;
    std::u16string_view label;
    std::u16string_view link;
    int position = 0;
    for (const ZQCPageElement& tab : element.GetChildren()) {
        if (tab.GetId() != ElementId::TabLink) continue;
        // A tab repeats what it leaves out from the one before.
        if (!tab.GetText(AttrId::Label).empty()) label = tab.GetText(AttrId::Label);
        if (!tab.GetText(AttrId::Link).empty()) link = tab.GetText(AttrId::Link);
        group.AddLink(label, link);
        if (tab.GetFlag(AttrId::Checked)) {
            group.SetSelected(position);
            selected.address = link;
        }
        if (++position == kMaxTabs) break;
    }
    group.SetItemData(MakeItemData(std::move(selected)));
}

void BuildDropMenu(const ZQCPageElement& element, ZQCFrame& frame)
{
    if (element.GetChildren().empty()) return;

    auto menu = std::make_unique<ZQCMenuBar>();
    int command = ViewCommand::FirstDropMenuEntry;
    for (const ZQCPageElement& entry : element.GetChildren()) {
        const std::u16string& label = entry.GetText(AttrId::Label);
        const std::u16string& link = entry.GetText(AttrId::Link);
        const std::u16string& token = entry.GetText(AttrId::Cmd);
        if (label.empty() || (link.empty() && token.empty())) continue;

        menu->AddItem({label, ++command}).data = link.empty() ? MakeCommandItem(token) : MakeLinkItem(link);
        if (command == ViewCommand::LastDropMenuEntry) break;
    }
    menu->AddItem({kMore, ViewCommand::ContextMenu});
    frame.SetPopupMenu(std::move(menu));
}
