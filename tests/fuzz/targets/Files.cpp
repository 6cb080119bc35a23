// The settings and the stores. Each is read, used, changed and written, as in one run of the program.

#include "foundation/Files.h"

#include "browser/loading/PageCache.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/IniFile.h"
#include "foundation/Options.h"
#include "fuzz/FuzzDevice.h"
#include "fuzz/Targets.h"
#include "net/XmlDoc.h"
#include "net/cookies/CookieMgr.h"
#include "net/cookies/SetCookie.h"
#include "screens/downloads/DownloadMgr.h"
#include "screens/downloads/FavoriteStore.h"
#include "screens/stores/BookmarkStore.h"
#include "screens/stores/Clipboard.h"
#include "screens/stores/History.h"
#include "screens/stores/Settings.h"
#include "screens/stores/SiteList.h"
#include "screens/stores/UserInfo.h"

#include <fstream>

namespace {

constexpr std::u16string_view kAddress = u"http://a.cn/";

void UseHistory()
{
    ZQCHistory::GetInstance().Add(u"标题", kAddress);
    ZQCHistory::DestroyInstance();
}

void UseBookmarks()
{
    ZQCBookmarkStore store;
    store.Load();
    store.CreateRecentFolder();
    store.TouchRecent(*store.Append(ZQCBookmarkStore::MakeBookmark(u"标题", kAddress, nullptr)));
    store.Save();
}

void UseSites()
{
    ZQCSiteList sites(2, 2);
    sites.Load();
    sites.Submit(u"a.cn");
    sites.Save();
}

void UseLogins()
{
    ZQCUserInfo logins;
    logins.SetLogin(u"a.cn", u"名字", u"口令");
    logins.Save();
    // A second ZQCUserInfo has seen nothing of `logins`, so the password can reach it only through
    // the saved file. A login that is missing becomes an empty entry, which fails the comparison.
    Require(ZQCUserInfo().GetLogin(u"a.cn").value_or(ZQCLoginEntry{}).password == u"口令",
            "a saved login is kept");
}

void UseClipboard()
{
    ZQCClipboard::GetInstance().Add(u"文字");
    ZQCClipboard::DestroyInstance();
}

void UseDownloads()
{
    ZQCDownloadMgr downloads;
    downloads.LoadList();
    for (int index = 0; index < downloads.GetCount(); ++index)
        downloads.GetPercent(index);
    downloads.GetTotalPercent();
    downloads.SaveList();
}

void UseFavorites()
{
    ZQCFavoriteStore::GetInstance().Add({.path = u"\\a.zip", .fileName = u"a.zip"});
    ZQCFavoriteStore::DestroyInstance();
}

void UseCookies()
{
    StoreSetCookie(u"a.cn", u"name=value");
    GetCookieForUrl(kAddress);
}

void UseTrafficLog()
{
    ZQCXmlDoc log;
    log.Load(GetDataPath(u"flowlog.xml"));
    // What the input holds is read before AddDay changes it. The day added is also the last one of
    // the range.
    log.ReadDay("20261226");
    log.ReadRange("20261201", "20261226");
    log.AddDay("20261226", {1, 2});
    log.Save();
}

void UseLoginPackage()
{
    ZQCInlinePageMgr& login = ZQCInlinePageMgr::GetInstance();
    login.LoadLoginPkg();
    login.SetHostCookies();
    login.OnPageChanged();
    ZQCInlinePageMgr::DestroyInstance();
    ZQCCookieMgr::GetInstance().DeleteAll();
}

void UseCache()
{
    const ByteView page = AsBytes("page");
    ZQCPageCache cache;
    // Looks the page up in the index and data from the input, before Put changes them.
    cache.Get(kAddress, CacheKind::Pages);
    // The promise holds only once both the page and its index are written. A failure of either
    // ends the run without complaint.
    if (!cache.Put(kAddress, page, CacheKind::Pages) || !cache.SaveIndex(CacheKind::Pages)) return;
    Require(ZQCPageCache().Get(kAddress, CacheKind::Pages) == ToBytes(page), "a cached page is kept");
}

struct Store {
    std::string_view file;
    void (*use)();
    std::string_view secondFile = {}; ///< Its bytes come first in the input, up to a line "--".
};

// The order is part of the seeds, whose first byte picks a row: '0' is History.dat, '9' is
// login.pkg and ':' is row 10, the cache. A row put in between gives the seeds after it another
// store.
constexpr Store kStores[] = {
    {"Data/History.dat", UseHistory},
    {"Data/BookMark.dat", UseBookmarks},
    {"Data/Site.dat", UseSites},
    {"Data/UserInfo.dat", UseLogins},
    {"Data/Clipboard.dat", UseClipboard},
    {"Data/cList.dat", UseDownloads},
    {"Data/fav.dat", UseFavorites},
    {"Data/WebCookies.dat", UseCookies},
    {"Data/flowlog.xml", UseTrafficLog},
    {"Data/login.pkg", UseLoginPackage},
    {"Cache/indexofcache.dat", UseCache, "Cache/cache.dat"},
};

void UseSettings(const TestDevice& device, std::string_view content)
{
    // The file must be in place before LoadSettings reads it.
    device.WriteAppFile("Data/Setting.ini", content);
    LoadSettings();
    ZQCOptions::GetInstance().SetDefaults();

    SelectIniFile(u"Setting.ini");
    if (WriteIniValue(u"OP_VIEW", u"KEY", u"value"))
        Require(ReadIniValue(u"OP_VIEW", u"KEY") == u"value", "a value that was written is read back");
}

void UseDeviceIni(const TestDevice& device, std::string_view content)
{
    const std::filesystem::path other = device.Root() / "other";
    // Taken before Load, which may replace the device that Get returns.
    const DeviceKind kind = DeviceConfig::Get().Kind();
    create_directories(other);
    // The stream is a temporary, so it is closed, and its content written out, before Load opens
    // the file.
    std::ofstream(other / "device.ini", std::ios::binary) << content;
    // Load gives a true value when it fails. So this branch runs when the input was accepted as a
    // device, and the device of the root must then load again for the inputs that follow.
    if (!DeviceConfig::Load(other, kind))
        Require(!DeviceConfig::Load(device.Root(), kind), "the device comes back");
}

} // namespace

void FuzzIni(FuzzDevice& phone, ByteView input)
{
    const auto use = TakeChoice(input, 2) == 0 ? UseSettings : UseDeviceIni;
    use(phone.device, AsText(input));
}

void FuzzStore(FuzzDevice& phone, ByteView input)
{
    const Store& store = kStores[TakeChoice(input, std::size(kStores))];
    // The second file's bytes must be taken off first, as the next line writes whatever is left.
    // ":abc\n--\nxyz" puts "abc" into cache.dat and "xyz" into the index. Without the separator
    // everything goes into cache.dat and the index is empty.
    if (!store.secondFile.empty()) phone.device.WriteAppFile(store.secondFile, TakeUntil(input, "\n--\n"));
    phone.device.WriteAppFile(store.file, AsText(input));
    store.use();
}
