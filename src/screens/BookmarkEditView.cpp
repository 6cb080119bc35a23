/*
 * Builds one form for four jobs and turns what the user enters into a change to the bookmark
 * store. The setters fill m_name, m_address and the node or target first, OnCreate makes just the
 * fields that the mode needs, and Accept reads them back. A folder is renamed in place, while the
 * other modes build a new node and file it in the store in place of the old one. Once the form is
 * done, it tells its owner to refresh and closes.
 */
#include "screens/BookmarkEditView.h"

#include "controls/ComboBox.h"
#include "controls/fields/CtrlField.h"
#include "layout/Container.h"
#include "screens/stores/BookmarkStore.h"
#include "ui/Messages.h"

namespace {

ZQCBookmarkStore& Store()
{
    return ZQCBookmarkStore::GetInstance();
}

/// What to ask the user for; empty when the item is complete.
std::u16string_view FindMissing(const ItemBookmarkNode& item)
{
    // The name is checked first, so a bookmark that lacks both name and address is asked for its
    // name. A folder needs no address.
    if (item.name.empty()) return item.isFolder ? u"请输入目录名称" : u"请输入书签名称";
    return !item.isFolder && item.address.empty() ? u"请输入书签网址" : u"";
}

} // namespace

ZQCBookmarkEditView::ZQCBookmarkEditView(Mode mode)
    : ZQCListScreen(u"加入书签", Content::Lines), m_nMode(mode)
{
}

void ZQCBookmarkEditView::SetNode(ZQCItemData& node)
{
    m_pNode = &node;
    SetName(BookmarkOf(node).name);
    SetUrl(BookmarkOf(node).address);
}

// The form

void ZQCBookmarkEditView::OnCreate()
{
    if (m_nMode == Mode::Move)
        AddText(u"目录选择");
    else
        m_pNameField = AddField(u"名称", m_name);
    if (m_nMode == Mode::Bookmark) m_pUrlField = AddField(u"网址", m_address);
    if (m_nMode != Mode::RenameFolder) AddFolderChooser();

    SetSoftKeys({u"确定", ScreenCommand::Accept}, {u"取消", ScreenCommand::Close});
    // Row 0 is a label in each mode, so row 1 is the first control: the name field, or the folder
    // chooser when moving.
    FocusRow(1);
}

ZQCCtrlField* ZQCBookmarkEditView::AddField(std::u16string_view label, std::u16string_view text)
{
    AddText(label);
    ZQCCtrlField* field = m_pList->Append(std::make_unique<ZQCCtrlField>());
    field->m_fFillLine = true;
    field->SetText(text);
    return field;
}

void ZQCBookmarkEditView::AddFolderChooser()
{
    m_pFolderCombo = m_pList->Append(std::make_unique<ZQCComboBox>());
    m_pFolderCombo->m_fFillLine = true;
    m_pFolderCombo->SetUserData(this);

    m_folders = Store().GetFolders();
    // The null put in front stands for the root and pairs with the "/" row, so a row's index is
    // also its index in m_folders. The root is selected first and stays selected unless the target
    // turns up later in the list.
    m_folders.insert(m_folders.begin(), nullptr);
    for (const ZQCItemData* folder : m_folders) {
        const int row = m_pFolderCombo->AddItem(folder ? BookmarkOf(*folder).name : u"/").m_nIndex;
        if (!folder || folder == m_pTarget) m_pFolderCombo->SelectIndex(row);
    }
}

// Its result

bool ZQCBookmarkEditView::OnCommand(int command)
{
    if (command != ScreenCommand::Accept) return ZQCListScreen::OnCommand(command);
    Accept();
    return true;
}

void ZQCBookmarkEditView::Accept()
{
    // A field that the mode left out is null, and the value from SetNode stays. That is how a move
    // keeps its name and address.
    if (m_pNameField) m_name = m_pNameField->GetText();
    if (m_pUrlField) m_address = m_pUrlField->GetText();

    if (m_nMode == Mode::RenameFolder) {
        RenameFolder();
    } else {
        std::unique_ptr<ZQCItemData> node = MakeNode();
        if (const std::u16string_view missing = FindMissing(BookmarkOf(*node)); !missing.empty()) {
            // Returning here leaves the form open with what was typed.
            ShowPrompt(this, missing);
            return;
        }
        File(std::move(node));
    }
    SendToOwner(WM_REFRESH_VIEW);
    Close();
}

void ZQCBookmarkEditView::RenameFolder()
{
    if (!m_pNode || m_name.empty()) return;
    ItemBookmarkNode& folder = BookmarkOf(*m_pNode);
    // The folder made here is only a search key with the new name and the same parent, and it is
    // gone after this statement. On a yes only the name changes, so the namesake stays too.
    const ZQCItemData* namesake = Store().FindSibling(*ZQCBookmarkStore::MakeFolder(m_name, folder.parent));
    if (!namesake || MayReplace(*namesake, u"有相同目录，是否继续？")) folder.name = m_name;
}

std::unique_ptr<ZQCItemData> ZQCBookmarkEditView::MakeNode() const
{
    ZQCItemData* folder = m_folders[m_pFolderCombo->GetSelectedItem()->m_nIndex];
    if (m_nMode == Mode::NewFolder) return ZQCBookmarkStore::MakeFolder(m_name, folder);
    return ZQCBookmarkStore::MakeBookmark(m_name, m_address, folder);
}

bool ZQCBookmarkEditView::MayReplace(const ZQCItemData& namesake, std::u16string_view question)
{
    if (&namesake != Store().GetRecentFolder()) return Confirm(question);
    ShowPrompt(this, u"不能命名为最近的书签", PromptStyle::Ok, {.modal = true});
    return false;
}

void ZQCBookmarkEditView::File(std::unique_ptr<ZQCItemData> node)
{
    const std::u16string_view question = BookmarkOf(*node).isFolder
                                             ? u"有相同目录，是否覆盖？\n如果\"是\"，将清除相应子目录及书签。"
                                             : u"有相同书签，是否覆盖？";
    const ZQCItemData* namesake = Store().FindSibling(*node);
    if (namesake && !MayReplace(*namesake, question)) return;

    // When the edited item is its own namesake, only the second line removes it, so it is not
    // removed twice. The new node was built from the form's own strings and needs nothing from
    // either.
    if (m_pNode && m_pNode != namesake) Store().RemoveItem(m_pNode);
    if (namesake) Store().RemoveItem(namesake);
    const ZQCItemData* placed = Store().Append(std::move(node));
    // A move or an overwrite adds nothing to the recent ones.
    if (m_nMode == Mode::Bookmark && !namesake) Store().AddRecent(*placed);
}
