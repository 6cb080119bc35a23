#pragma once

#include "document/compiled/PageElement.h"
#include "document/login/InlinePage.h"
#include "foundation/UrlParts.h"
#include "foundation/files/StoreFile.h"

#include <map>

/// The user's login on the portal and the inline pages that depend on it, kept between runs in
/// Data\login.pkg. Belongs to the UI thread.
class ZQCInlinePageMgr {
public:
    static ZQCInlinePageMgr& GetInstance();
    /// Saves the login package first. False when a change could not be kept.
    static bool DestroyInstance();

    void LoadLoginPkg();
    /// Writes nothing when the file holds the package already. False when a change could not be kept.
    bool SaveLoginPkg();
    /// Replaces the login with the one in a compiled page, and adds that page's inline pages.
    void ParseLogin(ByteView page);

    ZQCInlinePage* FindPage(std::u16string_view name);
    /// Null for an empty name.
    ZQCInlinePage* FindOrAddPage(std::u16string_view name);
    /// Keeps a "data" element as a tree of the inline page that it names. Ignores one without name or type.
    void AddInlineData(const ZQCPageElement& data);

    /// Keeps the "param" element with the login flag. A user who is logged out by it loses the login cookies.
    void AddLogin(std::optional<ZQCPageElement> param);
    /// Keeps the "param" element with the address of the automatic login.
    void AddAutoLogin(std::optional<ZQCPageElement> param);
    /// Clears the flag and the address, and tells the pages.
    void Logout();

    bool IsLoggedIn() const { return m_fLogin; }
    const std::u16string& GetAutoLoginAddress() const { return m_strAutoLoginAddr; }
    /// The login cookies, as the value of a Cookie header.
    std::u16string SetHostCookies() const;

    /// Grows with every change of the login.
    uint32_t GetUpdateStamp() const { return m_nUpdateStamp; }
    /// Has the blocks that are out of date built again, if anything was modified.
    void OnPageChanged();

    bool m_fAutoLoginDone = false; ///< In this run.

private:
    void ClearLogin();
    void TakeLoginElement(const ZQCPageElement& element);
    void TakeLoginParam(const ZQCPageElement& param);
    void GiveCookiesToHost() const;
    bool IsLoginOfAnotherServer() const;
    void NewStamp();
    Bytes BuildLoginPkg() const;

    ZQCStoreFile m_file{u"login.pkg"};
    bool m_fModified = false;
    bool m_fLogin = false;
    std::optional<ZQCPageElement> m_pLoginElem;
    std::optional<ZQCPageElement> m_pAutoLoginElem;
    ZQCPageElement m_pCookieRoot;
    std::u16string m_strAutoLoginAddr;
    std::optional<ZQCUrlParts> m_pBase;
    std::map<std::u16string, ZQCInlinePage, std::less<>> m_mapPages;
    uint32_t m_nUpdateStamp = 0;
};
