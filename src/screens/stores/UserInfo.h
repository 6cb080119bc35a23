#pragma once

#include "foundation/files/StoreFile.h"

#include <optional>

struct ZQCLoginEntry {
    std::u16string site;
    std::u16string userName;
    std::u16string password; ///< Empty too when the saved one could not be unsealed.
};

/// The logins that the user let the browser remember, one for each site key, kept in UserInfo.dat.
/// Keys mind case. UI thread only.
class ZQCUserInfo {
public:
    /// Loaded on first use.
    static ZQCUserInfo& GetInstance();
    /// Saves the changes. False when that failed.
    static bool DestroyInstance();

    ZQCUserInfo();

    std::optional<ZQCLoginEntry> GetLogin(std::u16string_view site) const;

    /// Refuses a key or a user name that is empty, or longer than the file's 255 bytes.
    bool SetLogin(std::u16string_view site, std::u16string_view userName, std::u16string_view password);

    /// Deletes the file too. False, and nothing forgotten, when the file is still there.
    bool Clear();
    /// Writes the changes now. False when that failed; they are then kept for the next try.
    bool Save();

private:
    ZQCStoreFile m_file;
    std::vector<ZQCLoginEntry> m_vecEntries;
    bool m_fModified = false;
};
