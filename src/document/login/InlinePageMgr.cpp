#include "document/login/InlinePageMgr.h"

#include "document/compiled/PageInfo.h"
#include "foundation/ByteWriter.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Text.h"
#include "foundation/TraceScope.h"
#include "net/cookies/CookieMgr.h"
#include "platform/kernel/InternetUrl.h"

#include <utility>

namespace {

constexpr int kDefaultTreeType = 0;

std::unique_ptr<ZQCInlinePageMgr> g_instance;

ZQCPageElement MakeParam(ParamId id, std::u16string_view value)
{
    ZQCPageElement param(ElementId::Param);
    param.NewAttr(AttrId::Id, static_cast<int>(id)).NewAttr(AttrId::Value, value);
    return param;
}

/// Empty unless the element is that parameter.
std::u16string GetParamValue(const std::optional<ZQCPageElement>& element, ParamId id)
{
    ZQCParamInfo param = element ? ReadParamElement(*element) : ZQCParamInfo();
    return param.m_nId == id ? std::move(param.m_strValue) : std::u16string();
}

bool SaysLoggedIn(const std::optional<ZQCPageElement>& element)
{
    return GetParamValue(element, ParamId::Login) == u"1";
}

std::u16string GetHost(std::u16string_view url)
{
    const std::optional<UrlComponents> parts = InternetCrackUrl(url);
    return parts ? parts->hostName : std::u16string();
}

} // namespace

ZQCInlinePageMgr& ZQCInlinePageMgr::GetInstance()
{
    if (!g_instance) g_instance = std::make_unique<ZQCInlinePageMgr>();
    return *g_instance;
}

bool ZQCInlinePageMgr::DestroyInstance()
{
    const bool saved = !g_instance || g_instance->SaveLoginPkg();
    g_instance.reset();
    return saved;
}

void ZQCInlinePageMgr::LoadLoginPkg()
{
    if (const Bytes package = m_file.Read(); !package.empty()) ParseLogin(package);
    m_file.SetLoadedContent(BuildLoginPkg());
}

bool ZQCInlinePageMgr::SaveLoginPkg()
{
    const Bytes package = BuildLoginPkg();
    // Without a login or a page there is nothing that a missing file lacks.
    if (package.empty() && !FileExists(m_file.GetPath())) return true;
    return m_file.Write(package);
}

Bytes ZQCInlinePageMgr::BuildLoginPkg() const
{
    ByteWriter package;
    if (m_pLoginElem) m_pLoginElem->Write(package);
    if (m_pAutoLoginElem) m_pAutoLoginElem->Write(package);
    for (const ZQCPageElement& cookie : m_pCookieRoot.GetChildren())
        cookie.Write(package);
    for (const auto& [name, page] : m_mapPages) {
        for (const bool isDefault : {false, true}) {
            if (const InlineTree tree = page.GetInlinePage(isDefault)) tree->Write(package);
        }
    }
    return ToBytes(package.View());
}

void ZQCInlinePageMgr::ParseLogin(ByteView page)
{
    const ZQCTraceScope trace("ZQCInlinePageMgr::ParseLogin");
    ClearLogin();
    const std::optional<ZQCPageElement> root = ZQCPageElement::Parse(page);
    if (!root) return;

    for (const ZQCPageElement& element : root->GetChildren())
        TakeLoginElement(element);
    GiveCookiesToHost();
    if (IsLoginOfAnotherServer()) {
        AddLogin(std::nullopt);
        AddAutoLogin(std::nullopt);
    }
}

void ZQCInlinePageMgr::ClearLogin()
{
    m_fLogin = false;
    m_strAutoLoginAddr.clear();
    m_pBase.reset();
    m_pLoginElem.reset();
    m_pAutoLoginElem.reset();
    m_pCookieRoot.DeleteChildren();
    NewStamp();
}

void ZQCInlinePageMgr::TakeLoginElement(const ZQCPageElement& element)
{
    switch (element.GetId()) {
    case ElementId::Base: m_pBase = ReadBaseInfo(element); break;
    case ElementId::Data: AddInlineData(element); break;
    case ElementId::Param: TakeLoginParam(element); break;
    case ElementId::Cookie: m_pCookieRoot.AddChild(element); break;
    default: break;
    }
}

void ZQCInlinePageMgr::TakeLoginParam(const ZQCPageElement& param)
{
    const ParamId id = ReadParamElement(param).m_nId;
    if (id == ParamId::AutoLogin) {
        AddAutoLogin(param);
    } else if (id == ParamId::Login) {
        m_pLoginElem = param;
        m_fLogin = SaysLoggedIn(m_pLoginElem);
        DebugPrint("Login: %d\n", m_fLogin);
    }
}

void ZQCInlinePageMgr::GiveCookiesToHost() const
{
    const std::u16string cookies = SetHostCookies();
    if (!m_pBase || cookies.empty()) return;
    if (const CookieJarRef jar = ZQCCookieMgr::GetInstance().GetJar(m_pBase->host)) {
        DebugPrint("Cookie: ***\n");
        jar->SetCookies(cookies);
    }
}

bool ZQCInlinePageMgr::IsLoginOfAnotherServer() const
{
    const std::u16string loginHost = GetHost(m_strAutoLoginAddr);
    if (loginHost.empty() || g_strTempIp.empty()) return false;
    return !IsSameText(loginHost, GetHost(u"http://" + g_strTempIp));
}

ZQCInlinePage* ZQCInlinePageMgr::FindPage(std::u16string_view name)
{
    const auto found = m_mapPages.find(name);
    return found == m_mapPages.end() ? nullptr : &found->second;
}

ZQCInlinePage* ZQCInlinePageMgr::FindOrAddPage(std::u16string_view name)
{
    if (name.empty()) return nullptr;
    m_fModified = true;
    return &m_mapPages.try_emplace(std::u16string(name), name).first->second;
}

void ZQCInlinePageMgr::AddInlineData(const ZQCPageElement& data)
{
    const int type = data.GetInt(AttrId::Type, -1);
    if (type < 0) return;
    if (ZQCInlinePage* page = FindOrAddPage(data.GetText(AttrId::CType)))
        page->SetInlinePage(data, type == kDefaultTreeType);
}

void ZQCInlinePageMgr::AddLogin(std::optional<ZQCPageElement> param)
{
    const ZQCTraceScope trace("ZQCInlinePageMgr::AddLogin");
    m_pLoginElem = std::move(param);
    const bool isLoggedIn = SaysLoggedIn(m_pLoginElem);
    DebugPrint("Login: %d\n", isLoggedIn);
    if (!isLoggedIn) m_pCookieRoot.DeleteChildren();
    if (isLoggedIn == m_fLogin) return;

    m_fLogin = isLoggedIn;
    m_fModified = true;
    NewStamp();
}

void ZQCInlinePageMgr::AddAutoLogin(std::optional<ZQCPageElement> param)
{
    m_pAutoLoginElem = std::move(param);
    m_strAutoLoginAddr = GetParamValue(m_pAutoLoginElem, ParamId::AutoLogin);
    DebugPrint("AutoLoginAddr: %s\n", m_strAutoLoginAddr.empty() ? "" : "***");
}

void ZQCInlinePageMgr::Logout()
{
    AddLogin(MakeParam(ParamId::Login, u"0"));
    AddAutoLogin(MakeParam(ParamId::AutoLogin, u""));
    OnPageChanged();
}

std::u16string ZQCInlinePageMgr::SetHostCookies() const
{
    std::u16string cookies;
    for (const ZQCPageElement& cookie : m_pCookieRoot.GetChildren()) {
        const std::u16string& name = cookie.GetText(AttrId::Name);
        if (name.empty()) continue;
        if (!cookies.empty()) cookies += u';';
        cookies += Format(u"%s=%s", name, Trimmed(cookie.GetText(AttrId::Value)));
    }
    return cookies;
}

void ZQCInlinePageMgr::OnPageChanged()
{
    const ZQCTraceScope trace("ZQCInlinePageMgr::OnPageChanged");
    if (!std::exchange(m_fModified, false)) return;
    DebugPrint("fLogin: %d\n", m_fLogin);
    for (auto& [name, page] : m_mapPages)
        page.OnPageChanged(!m_fLogin);
}

void ZQCInlinePageMgr::NewStamp()
{
    ++m_nUpdateStamp;
    DebugPrint("UpdateTime: %d\n", m_nUpdateStamp);
}
