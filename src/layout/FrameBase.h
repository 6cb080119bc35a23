#pragma once

#include "foundation/UrlParts.h"
#include "layout/Container.h"

/// A container that knows its page's address and owns the page's popup menu.
class ZQCFrameBase : public ZQCContainer {
public:
    ZQCFrameBase();
    ~ZQCFrameBase() override;

    /// The address that links resolve against. It is kept apart from the parts.
    virtual void SetURLString(std::u16string_view address) { m_strUrl = address; }
    std::u16string GetBaseUrl(bool askParent) const override;

    /// Null only for a frame that stands for another and has none to ask.
    virtual const ZQCUrlParts* GetURLParts() const { return &m_BaseInfo; }
    /// The address as other servers may be told it: without the user's name and password.
    std::u16string GetReferer() const;

    /// Splits an address, with "http://" in front unless it is an http or https one, into the parts.
    /// Escapes are decoded, except those of control characters.
    void SetURL(std::u16string_view address);
    virtual void SetScheme(std::u16string_view scheme) { m_BaseInfo.scheme = scheme; }
    virtual void SetUserInfo(std::u16string_view userInfo) { m_BaseInfo.userInfo = userInfo; }
    virtual void SetHost(std::u16string_view host) { m_BaseInfo.host = host; }
    virtual void SetPort(std::u16string_view port) { m_BaseInfo.port = port; }
    virtual void SetPath(std::u16string_view path) { m_BaseInfo.path = path; }
    virtual void SetAppUri(std::u16string_view address) { m_BaseInfo.complete = address; }

    void SetPopupMenu(std::unique_ptr<ZQCMenuBar> menu);
    ZQCMenuBar* GetPopupMenu() const override { return m_pPopupMenu.get(); }
    bool OnKeyDown(int key) override;

    /// Also drops the popup menu and the parts of the address. Its text and the application address stay.
    void ClearContent() override;

protected:
    explicit ZQCFrameBase(ObjectType type);

private:
    std::u16string m_strUrl;
    ZQCUrlParts m_BaseInfo;
    std::unique_ptr<ZQCMenuBar> m_pPopupMenu;
};
