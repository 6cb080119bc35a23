#include "screens/stores/Settings.h"

#include "browser/loading/PageCache.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "foundation/IniFile.h"
#include "foundation/Options.h"
#include "foundation/Text.h"
#include "net/Destinations.h"
#include "net/cookies/CookieMgr.h"
#include "screens/stores/History.h"
#include "screens/stores/SiteList.h"
#include "screens/stores/UserInfo.h"

#include <atomic>
#include <random>

namespace {

constexpr std::u16string_view kSettingsFile = u"Setting.ini";
constexpr std::u16string_view kChannelFile = u"Channel.ini";

constexpr std::u16string_view kNet = u"OP_NET";
constexpr std::u16string_view kView = u"OP_VIEW";
constexpr std::u16string_view kBrowser = u"OP_BROWSER";
constexpr std::u16string_view kPreRead = u"OP_PRE_READ";

constexpr std::u16string_view kDestinationKey = u"NET_ID";
constexpr std::u16string_view kViewIdKey = u"VIEW_ID";

/// Calls `visit(section, key, option)` for each option that is stored as a number.
void ForEachNumber(const auto& visit)
{
    ZQCOptions& options = ZQCOptions::GetInstance();
    visit(kView, u"VIEW_DOWN_IMAGE", options.m_bDownImage);
    visit(kView, u"CONTENT_FONT_SIZE", options.m_nFontSize);
    visit(kView, u"CONTENT_FONT_BOLD", options.m_bFontBold);
    visit(kView, u"CONTENT_FONT_CLEARTYPE", options.m_bClearType);
    visit(kView, u"CONTENT_LINE_SPACE", options.m_nLineSpace);
    visit(kView, u"CONTENT_LINK_STATUS", options.m_bLinkUnderline);
    visit(kView, u"CONTENT_BLOCK_MODE", options.m_bBlockMode);
    visit(kView, u"CONTENT_SELECT_MODE", options.m_bSelectMode);
    visit(kBrowser, u"BROWSER_HISTORY", options.m_bSaveHistory);
    visit(kPreRead, u"PRE_READ_ENABLE", options.m_bPreRead);
    visit(kPreRead, u"PRE_READ_IMAGE_CACHE", options.m_bPreReadImageCache);
    visit(kBrowser, u"BROWSER_USER_SAVE", options.m_nUserSave);
}

void ReadViewText(std::u16string_view key, std::u16string& text)
{
    if (std::u16string value = ReadIniValue(kView, key); !value.empty()) text = std::move(value);
}

void LoadDestination()
{
    const std::u16string text = ReadIniValue(kNet, kDestinationKey);
    g_guidNetDest = CLSIDFromString(text).value_or(GUID{});
    if (!text.empty()) SetConnDestination(g_guidNetDest, VerifyDestination::Yes);
}

/// A spacing may lie outside the settings screen's range, but not so far that a page's height overflows.
void LimitLineSpace()
{
    constexpr int kLimit = 1000;
    std::atomic<int>& spacing = ZQCOptions::GetInstance().m_nLineSpace;
    spacing = std::clamp(spacing.load(), -kLimit, kLimit);
}

void LoadViewId()
{
    g_strViewId = ReadIniValue(kView, kViewIdKey);
    if (!g_strViewId.empty()) return;

    std::random_device random;
    std::uniform_int_distribution<int64_t> tenDigits(1'000'000'000, 9'999'999'999);
    g_strViewId = Format(u"%d", tenDigits(random));
    WriteIniValue(kView, kViewIdKey, g_strViewId);
}

} // namespace

void LoadSettings()
{
    SelectIniFile(kSettingsFile);
    LoadDestination();
    ForEachNumber(
        []<typename T>(std::u16string_view section, std::u16string_view key, std::atomic<T>& option) {
            const std::u16string text = ReadIniValue(section, key);
            if (!text.empty()) option = static_cast<T>(ParseInt(text));
        });
    LimitLineSpace();
    ReadViewText(u"SKIN_STYLE", ZQCOptions::GetInstance().m_strSkin);
    LoadViewId();

    SelectIniFile(kChannelFile);
    ReadViewText(u"VIEW_SRC", g_strViewSrc);
}

bool SaveSettings()
{
    SelectIniFile(kSettingsFile);
    std::vector<IniEntry> entries{{kNet, kDestinationKey, StringFromGUID2(g_guidNetDest)}};
    ForEachNumber([&](std::u16string_view section, std::u16string_view key, const auto& option) {
        entries.push_back({section, key, Format(u"%d", static_cast<int>(option.load()))});
    });
    return WriteIniValues(entries);
}

bool ClearCookies()
{
    if (!ZQCCookieMgr::GetInstance().DeleteAll()) return false;

    ZQCInlinePageMgr& login = ZQCInlinePageMgr::GetInstance();
    login.AddLogin(std::nullopt);
    login.AddAutoLogin(std::nullopt);
    login.OnPageChanged();
    return true;
}

bool ClearCaches()
{
    ZQCPageCache& cache = ZQCPageCache::GetInstance();
    const bool cleared[] = {cache.DeleteFiles(CacheKind::Pages), cache.DeleteFiles(CacheKind::HomePages),
                            DeleteCacheFiles()};
    return std::ranges::all_of(cleared, std::identity{});
}

bool ClearAllData()
{
    // Each is tried, whatever became of the others.
    const bool cleared[] = {ClearCookies(), ZQCHistory::GetInstance().Clear(),
                            ZQCUserInfo::GetInstance().Clear(), ZQCSiteList::DeleteFile(), ClearCaches()};
    return std::ranges::all_of(cleared, std::identity{});
}
