#include "layout/FrameBase.h"

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "platform/kernel/InternetUrl.h"
#include "platform/window/Keys.h"
#include "shell/menu/MenuBar.h"

namespace {

constexpr int kPopupMenuWidth = 50; ///< In units.

// A page can set the parts of its address to anything, so these work on the assembled text.

std::u16string WithoutUser(std::u16string address)
{
    constexpr std::u16string_view kAfterScheme = u"://";
    const size_t scheme = address.find(kAfterScheme);
    if (scheme == std::u16string::npos) return address;
    const size_t start = scheme + kAfterScheme.size();
    const size_t at = address.rfind(u'@', address.find_first_of(u"/?#", start));
    if (at != std::u16string::npos && at >= start) address.erase(start, at + 1 - start);
    return address;
}

std::u16string EscapeControls(std::u16string_view address)
{
    std::u16string escaped;
    for (const char16_t character : address) {
        if (character < u' ')
            escaped += Format(u"%%%02X", static_cast<int>(character));
        else
            escaped += character;
    }
    return escaped;
}

} // namespace

ZQCFrameBase::ZQCFrameBase() : ZQCFrameBase(ObjectType::Container) {}

ZQCFrameBase::ZQCFrameBase(ObjectType type) : ZQCContainer(type) {}

ZQCFrameBase::~ZQCFrameBase()
{
    ZQCContainer::StopCalc();
}

std::u16string ZQCFrameBase::GetBaseUrl(bool askParent) const
{
    return m_strUrl.empty() ? ZQCContainer::GetBaseUrl(askParent) : m_strUrl;
}

std::u16string ZQCFrameBase::GetReferer() const
{
    const ZQCUrlParts* parts = GetURLParts();
    if (!parts) return {};
    ZQCUrlParts anonymous = *parts;
    anonymous.userInfo.clear();
    return EscapeControls(WithoutUser(anonymous.ToString(true)));
}

void ZQCFrameBase::SetURL(std::u16string_view address)
{
    std::u16string absolute(address);
    if (!IsStartsWithNoCase(address, u"http://") && !IsStartsWithNoCase(address, u"https://"))
        absolute.insert(0, u"http://");
    const UrlComponents url = InternetCrackUrl(absolute, UrlEscapes::Decode).value_or(UrlComponents{});

    SetScheme(url.scheme);
    SetUserInfo(url.password.empty() ? url.userName : url.userName + u":" + url.password);
    SetHost(url.hostName);
    SetPort(url.port != 0 ? Format(u"%d", url.port) : u"");
    SetPath(url.urlPath + url.extraInfo);
    SetAppUri(u"");
}

void ZQCFrameBase::SetPopupMenu(std::unique_ptr<ZQCMenuBar> menu)
{
    m_pPopupMenu = std::move(menu);
}

bool ZQCFrameBase::OnKeyDown(int key)
{
    if (key != VK_F9 || !m_pPopupMenu) return ZQCContainer::OnKeyDown(key);
    const POINT centre = m_rcItem.Centre();
    m_pPopupMenu->ShowMenu(GetPage(), POINT{centre.x - Scale(kPopupMenuWidth) / 2,
                                            centre.y - m_pPopupMenu->GetMenuHeight() / 2});
    return true;
}

void ZQCFrameBase::ClearContent()
{
    ZQCContainer::ClearContent();
    m_pPopupMenu.reset();
    m_BaseInfo = {.complete = m_BaseInfo.complete};
}
