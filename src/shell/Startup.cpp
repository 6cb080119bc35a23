/*
 * Runs the program from start to exit. Addresses are first moved to the servers named in the
 * settings, then the instance is set up and messages are dispatched until GetMessage gives no
 * more. The exit takes down the views, then the stores, then the bars and the skin they paint
 * with.
 */
#include "shell/Startup.h"

#include "browser/home/HomeTabList.h"
#include "controls/text/FindBar.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/ComBase.h"
#include "foundation/DeviceInfo.h"
#include "foundation/GlobalStrings.h"
#include "foundation/IniFile.h"
#include "foundation/Md5.h"
#include "foundation/Options.h"
#include "foundation/files/StoreWriter.h"
#include "net/cookies/CookieMgr.h"
#include "platform/kernel/InternetUrl.h"
#include "platform/window/Window.h"
#include "screens/downloads/DownloadMgr.h"
#include "screens/downloads/FavoriteStore.h"
#include "screens/stores/BookmarkStore.h"
#include "screens/stores/Clipboard.h"
#include "screens/stores/History.h"
#include "screens/stores/UserInfo.h"
#include "shell/LableCtrl.h"
#include "shell/MainWindow.h"
#include "shell/Prompt.h"
#include "shell/TitleBar.h"
#include "shell/WindowMgr.h"
#include "ui/BuiltinImages.h"
#include "ui/skin/Skin.h"

namespace {

/// The address on another server. The old port goes with the old host.
std::u16string Rebased(const std::u16string& url, const std::u16string& server,
                       UrlEscapes escapes = UrlEscapes::Keep)
{
    // Scheme, path and extra info are kept. With an empty server, or an address that cannot be
    // split, the url comes back as it was, its escapes not decoded either.
    const std::optional<UrlComponents> parts = InternetCrackUrl(url, escapes);
    if (server.empty() || !parts) return url;
    return parts->scheme + u"://" + server + parts->urlPath + parts->extraInfo;
}

} // namespace

void SaveStoresBeforeExit()
{
    // Each is tried, whatever became of the others.
    const bool saved[] = {ZQCBookmarkStore::GetInstance().Save(), ZQCHistory::GetInstance().Save(),
                          ZQCClipboard::GetInstance().Save(),     ZQCUserInfo::GetInstance().Save(),
                          ZQCFavoriteStore::GetInstance().Save(), ZQCDownloadMgr::GetInstance().SaveList(),
                          ZQCCookieMgr::GetInstance().Save()};
    // One prompt, however many of the seven saves failed.
    if (!std::ranges::all_of(saved, std::identity{}))
        ShowPrompt(nullptr, u"保存失败。", PromptStyle::Ok, {.modal = true});
}

// The views and workers go first, for they use all the rest.
void ExitInstance(PageMemory pages)
{
    ZQCWindowMgr::DestroyInstance(pages);
    g_HomeTabList.Cleanup();
    ZQCDownloadMgr::DestroyInstance();
    // The jars in use are let go of by now; what the file could not take yet is tried once more.
    ZQCCookieMgr::GetInstance().Save();

    // What was saved in passing reaches the disk before the program ends.
    StoreWriter::Get().Finish();

    ZQCHistory::DestroyInstance();
    ZQCInlinePageMgr::DestroyInstance();
    ZQCUserInfo::DestroyInstance();
    ZQCBookmarkStore::DestroyInstance();
    ZQCFavoriteStore::DestroyInstance();
    ZQCClipboard::DestroyInstance();

    // The destructor still calls KillTimer. The window manager has cleared the timer records by
    // now, so the call finds no owner and does nothing.
    ZQCTitleBar::DestroyInstance();
    DestroyFindBar();
    ZQCLableCtrl::DestroyInstance();
    ZQCSkin::DestroyInstance();
    FreeBuiltinImages();
    ZQCOptions::DestroyInstance();
    CComBase::Deinitiate();
}

void ApplyServerOverrides()
{
    // The reads below name only a section and a key, so the file has to be chosen first.
    SelectIniFile(u"Setting.ini");
    g_strTempIp = ReadIniValue(u"OP_NET", u"TEMP_IP");
    g_strTabInfoUrl.Set(Rebased(g_strTabInfoUrl.Get(), g_strTempIp));
    // Hashed after the move, so that the key matches the address now in use.
    g_strTabInfoKey = Md5HexW(g_strTabInfoUrl.Get());
    g_strForumListUrl = Rebased(g_strForumListUrl, g_strTempIp);
    for (size_t kind = 0; kind < kSearchKindCount; ++kind) {
        // The music search keeps its address, whatever TEMP_IP says.
        if (kind != kMusicSearch)
            g_strSearchUrls[kind] = Rebased(g_strSearchUrls[kind], g_strTempIp, UrlEscapes::Decode);
    }
    g_strParseUrl.Set(Rebased(g_strParseUrl.Get(), ReadIniValue(u"OP_NET", u"TEMPSVR_IP")));
}

int WinMain(PageMemory pagesAtExit)
{
    InitDeviceInfo();
    g_HomeTabList.Init();
    ApplyServerOverrides();

    if (InitInstance()) {
        for (MSG message; GetMessage(message);) {
            DispatchMessage(message);
            // Handlers discard objects instead of deleting them. The dispatch has returned here,
            // so a handler could still finish its work on an object that it had removed.
            ZQCWindowMgr::FreeDiscarded();
        }
    }
    // Runs also after a failed InitInstance, when some services may never have been set up.
    ExitInstance(pagesAtExit);
    return 0;
}
