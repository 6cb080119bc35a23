// CGeneralView: which function each command runs.

#include "browser/GeneralView.h"
#include "browser/commands/CopyCommands.h"
#include "browser/commands/EditCommands.h"
#include "browser/commands/PageCommands.h"
#include "browser/commands/Screens.h"
#include "browser/commands/SettingCommands.h"
#include "browser/commands/WindowCommands.h"
#include "controls/fields/InputEdit.h"
#include "controls/text/FindBar.h"
#include "platform/system/Screen.h"
#include "screens/TextInputWnd.h"
#include "screens/stores/Settings.h"
#include "shell/Prompt.h"
#include "shell/WindowMgr.h"
#include "ui/ViewCommand.h"

namespace {

/// Keeps the answer to a question that is waited for apart from the answer to the exit prompt.
constexpr LPARAM kQuestionCookie = 1;

/// The commands that are numbered by their place in a menu.
void RunListedCommand(CGeneralView& view, int command, const ZQCMenuBar* menu)
{
    // Both ranges include their ends. A skin is passed on as an offset from zero, so FirstSkin + 3
    // chooses skin 3, whereas a drop menu entry keeps its full command number and goes along with
    // the menu. A number outside both ranges does nothing.
    if (command >= ViewCommand::FirstSkin && command <= ViewCommand::LastSkin)
        ChooseSkin(command - ViewCommand::FirstSkin);
    if (command >= ViewCommand::FirstDropMenuEntry && command <= ViewCommand::LastDropMenuEntry)
        RunDropMenuEntry(view, command, menu);
}

} // namespace

// The result is not a sign that the command was handled. Only Back, Forward and HasSelection pass
// on an answer; the rest return false even after they have run. The menu matters only to the
// numbered commands in the default case, and the item only to ClickElement and Search.
bool CGeneralView::OnCommand(int command, const ZQCMenuBar* menu, const ItemPageCommand* item)
{
    switch (command) {
    case ViewCommand::Back: return StepBack(*this);
    case ViewCommand::Forward: return StepForward(*this);
    case ViewCommand::Home: GoHome(*this); break;
    case ViewCommand::Refresh:
    case ViewCommand::Reload: ReloadPage(*this); break;
    case ViewCommand::Stop: StopPageLoad(*this); break;
    case ViewCommand::ScrollToTop: ScrollToEnd(*this, Direction::Up); break;
    case ViewCommand::ScrollToBottom: ScrollToEnd(*this, Direction::Down); break;
    case ViewCommand::NextHomeTab: ShowNextHomeTab(*this); break;
    case ViewCommand::ShowLargePicture: ShowLargePicture(*this); break;
    case ViewCommand::LeaveBlock: LeaveBlock(); break;
    case ViewCommand::ClickElement: ClickElement(*this, item); break;
    case ViewCommand::ContextMenu: ShowContextMenu(*this); break;
    case ViewCommand::DownloadAttachment: DownloadAttachment(*this); break;
    case ViewCommand::LeaveAttachment: LeaveAttachment(*this); break;
    case ViewCommand::OfferUpdate: FetchUpdate(); break;

    case ViewCommand::Find: BeginFind(*this); break;
    case ViewCommand::FindNext: GetFindBar().FindNext(); break;
    case ViewCommand::StopFind: SetSmartPhoneKeys(false); break;

    case ViewCommand::NewWindow: OpenStartWindow(*this); break;
    case ViewCommand::OpenInNewWindow: OpenLinkInWindow(*this, Placement::Front); break;
    case ViewCommand::OpenInBackground: OpenLinkInWindow(*this, Placement::Background); break;
    // Nothing after the switch uses a member of the view, so a command that ends the view leaves
    // no later step here to touch it. Keep it so when adding code below.
    case ViewCommand::CloseWindow: CloseWindowOrExit(*this); break;
    case ViewCommand::NextWindow: ZQCWindowMgr::GetInstance().NextWindow(); break;
    case ViewCommand::Downloads: OpenDownloads(); break;
    case ViewCommand::Exit: AskToExit(*this); break;
    case ViewCommand::ShowTraffic: ShowTraffic(*this); break;
    case ViewCommand::ToggleFullScreen: ToggleFullScreen(); break;
    case ViewCommand::RotateScreen: RotateScreen(); break;
    // This package is shown as the start page, the next two as ordinary pages.
    case ViewCommand::OpenTabDataPackage: OpenLocalPackage(u"tabdata.pkg", ShownAs::StartPage); break;
    case ViewCommand::OpenTabPackage: OpenLocalPackage(u"fptab.pkg", ShownAs::Page); break;
    case ViewCommand::OpenPromptPackage: OpenLocalPackage(u"prompt.pkg", ShownAs::Page); break;

    case ViewCommand::Settings: OpenSettingsScreen(); break;
    case ViewCommand::Help: OpenHelpScreen(*this); break;
    case ViewCommand::Bookmarks: OpenBookmarksScreen(*this); break;
    case ViewCommand::AddBookmark: OpenNewBookmarkScreen(*this); break;
    case ViewCommand::History: OpenHistoryScreen(*this); break;
    case ViewCommand::Clipboard: OpenClipboardScreen(); break;
    // Search can be run without an item, for instance from a menu; the search type is then 0.
    case ViewCommand::Search: OpenSearchScreen(*this, item ? item->searchType : 0); break;
    case ViewCommand::UploadPicture: OpenUploadScreen(*this); break;
    case ViewCommand::Preview: OpenPreviewScreen(*this); break;
    case ViewCommand::PageProperties: OpenPropertiesScreen(*this); break;

    // A query rather than an action: callers read the returned value and nothing on the page is
    // changed by this case itself.
    case ViewCommand::HasSelection: return HasSelectedText(*this);
    case ViewCommand::ClearSelection: ClearSelectedText(*this); break;
    case ViewCommand::ToggleSelectMode: ToggleSelectMode(*this); break;
    case ViewCommand::CopySelection: CopySelectedText(*this); break;
    case ViewCommand::CopyFocusedText: CopyFocusedText(*this); break;
    case ViewCommand::CopyVisibleText: CopyPageText(*this, PageText::Visible); break;
    case ViewCommand::CopyAllText: CopyPageText(*this, PageText::All); break;
    case ViewCommand::CopyLinkAddress: CopyAndTell(*this, GetFocusedLink(*this)); break;
    case ViewCommand::CopyPictureAddress: CopyAndTell(*this, GetFocusedPictureLink(*this)); break;
    case ViewCommand::CopyPageAddress: CopyAndTell(*this, GetPageAddress()); break;

    // The clearing function is handed over, not called, so ClearRecords decides whether and when
    // it runs. A new kind of record needs just another function and another case.
    case ViewCommand::ClearCookies: ClearRecords(*this, ClearCookies); break;
    case ViewCommand::ClearCache: ClearRecords(*this, ClearCaches); break;
    case ViewCommand::ClearHistory: ClearRecords(*this, ClearHistory); break;
    case ViewCommand::ClearSearches: ClearRecords(*this, ClearSearches); break;
    case ViewCommand::ClearLogins: ClearRecords(*this, ClearLogins); break;
    case ViewCommand::ClearAll: ClearRecords(*this, ClearAllData); break;

    // These numbers share one switch with the ViewCommand ones, so the two sets must not overlap;
    // a duplicate would not compile. A number inside the skin or drop menu range would be caught
    // here and never reach RunListedCommand.
    case EditCommand::Paste: PasteFromClipboardScreen(*this); break;
    case EditCommand::Copy: CopyInputEditSelection(); break;
    case EditCommand::LongText: ZQCTextInputWnd::EditActiveField(); break;
    case EditCommand::Confirm: ConfirmEdit(*this); break;
    case EditCommand::ReplaceWithClipboard: ReplaceEditText(); break;

    default: RunListedCommand(*this, command, menu); break;
    }
    return false;
}

// Waits for the answer, and the view may be destroyed meanwhile. The check that it is alive
// therefore has to follow the prompt, and it uses only the pointer's value. True means both a Yes
// and a living view; after false the caller can't tell which of them failed, so it should leave
// without using the view.
bool CGeneralView::Confirm(std::u16string_view question)
{
    // Pending painting is done now, before the modal prompt takes over.
    ZQCWindowMgr::UpdateNow();
    const PromptOptions options{.cookie = kQuestionCookie, .modal = true};
    return ShowPrompt(this, question, PromptStyle::YesNo, options) == PromptAnswer::Yes &&
           ZQCWindowMgr::IsObjectAlive(this);
}

// Also waits until the prompt is closed, but drops the answer and, unlike Confirm, reports nothing
// about whether the view outlived it.
void CGeneralView::Tell(std::u16string_view text)
{
    ShowPrompt(this, text, PromptStyle::Ok, {.modal = true});
}
