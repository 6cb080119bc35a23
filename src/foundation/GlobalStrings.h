#pragma once

// Values of the whole program. Start-up sets them before any worker runs; those that change later are
// SharedStrings or belong to the UI thread.

#include "foundation/SharedString.h"
#include "platform/net/Guid.h"

#include <array>

/// Gives the portal's addresses their first values, from the hosts of device.ini. Part of InitDeviceInfo.
void InitGlobalStrings();

// The portal

extern SharedString g_strParseUrl;       ///< The service that turns web pages into compiled ones.
extern SharedString g_strTabInfoUrl;     ///< The start page's list of tabs.
extern SharedString g_strUploadImgUrl;   ///< Where pictures are posted.
extern std::u16string g_strTabInfoKey;   ///< The digest of g_strTabInfoUrl as it was at start-up.
extern std::u16string g_strForumListUrl; ///< The browser's own forum.
extern std::u16string g_strInstallerUrl; ///< The program's own installer.
extern std::u16string g_strConfigHost;   ///< Asked for the current addresses; may carry a port.
extern std::u16string g_strTempIp;       ///< Setting.ini's replacement for the content server, or empty.

inline constexpr size_t kSearchKindCount = 15;

/// The one search that has a host of its own.
inline constexpr size_t kMusicSearch = 3;

/// The encoded search words are appended to these.
extern std::array<std::u16string, kSearchKindCount> g_strSearchUrls;
extern const std::array<std::u16string_view, kSearchKindCount> g_strSearchLabels;

// The device and the installation

inline constexpr std::array<int, 4> kProgramVersion = {1, 0, 9, 26};

extern std::u16string g_strViewSrc; ///< Channel.ini's VIEW_SRC.
extern std::u16string g_strViewId;  ///< Setting.ini's VIEW_ID.
extern std::u16string g_strFrom;    ///< The distribution channel.
extern std::u16string g_strUserAgent;
extern std::u16string g_strPlatform;
extern bool g_bOsV5; ///< The platform's major version is 5 or later.

/// The chosen network destination; null for the system's own choice. UI thread only.
extern GUID g_guidNetDest;

/// Whether the device is a keypad phone, not a touch screen.
inline bool IsSmartPhone()
{
    return g_strPlatform == u"SmartPhone";
}

// Constants

/// By kind of cache: pages, home pages.
inline constexpr std::array<std::u16string_view, 2> g_strCacheDataFiles = {u"cache.dat",
                                                                           u"cachehomepage.dat"};
inline constexpr std::array<std::u16string_view, 2> g_strCacheIndexFiles = {u"indexofcache.dat",
                                                                            u"indexofcachehomepage.dat"};

/// The printable characters below "{" that are escaped in addresses.
inline constexpr std::string_view g_strUrlEscapeChars = "\"<>%\\^[]`";

extern const std::array<std::u16string_view, 20> g_strNextPageTexts;
