#include "browser/commands/Screens.h"

#include "browser/GeneralView.h"
#include "browser/commands/PageCommands.h"
#include "layout/Frame.h"
#include "screens/BookmarkEditView.h"
#include "screens/BookmarkView.h"
#include "screens/ClipboardView.h"
#include "screens/HelpView.h"
#include "screens/HistoryView.h"
#include "screens/SearchView.h"
#include "screens/SettingView.h"
#include "screens/TextInputView.h"
#include "screens/UrlView.h"
#include "screens/downloads/FavoriteView.h"
#include "screens/pictures/PreviewView.h"
#include "screens/pictures/UploadImgView.h"
#include "shell/WindowMgr.h"

#include <utility>

namespace {

void Push(std::unique_ptr<ZQCPage> screen)
{
    ZQCWindowMgr::GetInstance().PushView(std::move(screen));
}

} // namespace

void OpenSettingsScreen()
{
    Push(std::make_unique<ZQCSettingView>());
}

void OpenHelpScreen(CGeneralView& view)
{
    Push(std::make_unique<ZQCHelpView>(&view));
}

void OpenBookmarksScreen(CGeneralView& view)
{
    Push(std::make_unique<ZQCBookmarkView>(&view));
}

void OpenNewBookmarkScreen(const CGeneralView& view)
{
    auto screen = std::make_unique<ZQCBookmarkEditView>();
    if (const ZQCFrame* frame = view.GetCurFrame()) {
        screen->SetName(frame->GetTitle());
        screen->SetUrl(view.GetPageOrRequestAddress());
    }
    Push(std::move(screen));
}

void OpenHistoryScreen(CGeneralView& view)
{
    Push(std::make_unique<ZQCHistoryView>(&view));
}

void OpenClipboardScreen()
{
    Push(std::make_unique<ZQCClipboardView>());
}

void OpenClipboardPicker(CGeneralView& view)
{
    Push(std::make_unique<ZQCClipboardView>(&view));
}

void OpenSearchScreen(CGeneralView& view, int searchType)
{
    Push(std::make_unique<ZQCSearchView>(searchType, &view));
}

void OpenFindScreen(CGeneralView& view)
{
    Push(std::make_unique<ZQCTextInputView>(&view));
}

void OpenUploadScreen(CGeneralView& view)
{
    Push(std::make_unique<ZQCUploadImgView>(&view));
}

void OpenPreviewScreen(CGeneralView& view)
{
    auto screen = std::make_unique<ZQCPreviewView>(&view);
    for (int index = 0; index < view.GetPageCount(); ++index)
        screen->AddPage(view.GetPage(index));
    screen->SetCurrent(view.GetCurIndex());
    Push(std::move(screen));
}

void OpenPropertiesScreen(const CGeneralView& view)
{
    Push(std::make_unique<ZQCUrlView>(view.GetPageAddress(), GetFocusedPictureLink(view),
                                      GetFocusedLink(view)));
}

bool ShowDownloadsWindow()
{
    ZQCWindowMgr& windows = ZQCWindowMgr::GetInstance();
    const int window = windows.FindFavoriteWindow();
    if (window < 0) return windows.OpenWindow(u"下载管理", std::make_unique<ZQCFavoriteView>()) >= 0;
    windows.SwitchWindow(window, true);
    return false;
}
