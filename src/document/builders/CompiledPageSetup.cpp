#include "browser/home/HomeTabList.h"
#include "document/builders/CompiledPageBuilder.h"
#include "document/builders/ElementStyle.h"
#include "document/compiled/PageInfo.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/GlobalStrings.h"
#include "foundation/MimeClass.h"
#include "foundation/Text.h"
#include "layout/Frame.h"
#include "net/cookies/CookieMgr.h"
#include "platform/kernel/Debug.h"
#include "ui/ViewCommand.h"

namespace {

constexpr size_t npos = std::u16string_view::npos;

/// "48" from "w0=12;w1=48;".
std::optional<std::u16string_view> FindUpdateField(std::u16string_view value)
{
    constexpr std::u16string_view kName = u"w1=";
    const size_t start = value.find(kName);
    if (start == npos) return std::nullopt;
    value.remove_prefix(start + kName.size());
    const size_t end = value.find(u';');
    return end == npos ? std::nullopt : std::optional(value.substr(0, end));
}

/// The field is "address|parts|ready".
void ReadUpdatePackage(std::optional<std::u16string_view> field, UpdateOffer& update)
{
    update.m_bUpdateReady = false;
    update.m_nCabParts = 0;
    update.m_nCabPart = 0;
    if (!field) return;

    const size_t firstBar = field->find(u'|');
    update.m_strCabUrl = field->substr(0, firstBar);
    if (firstBar == npos) return;
    update.m_nCabParts = ParseInt(field->substr(firstBar + 1));
    const size_t secondBar = field->find(u'|', firstBar + 1);
    update.m_bUpdateReady = secondBar != npos && ParseInt(field->substr(secondBar + 1)) != 0;
}

bool IsWapPageType(std::u16string_view contentType)
{
    const ZQCMimeClass type = GetMimeClass(WideToAnsi(contentType));
    return type == MIME_WML || type == MIME_WMLC;
}

} // namespace

void CompiledPageBuilder::ApplyBaseAndCookies(const ZQCPageElement& root, ZQCFrame* frame)
{
    for (const ZQCPageElement& element : root.GetChildren()) {
        const std::u16string& value = element.GetText(AttrId::Value);
        if (element.GetId() == ElementId::Base) ApplyBase(element, frame);
        if (element.GetId() == ElementId::Cookie && !value.empty()) ApplyCookie(element, value);
    }
}

bool CompiledPageBuilder::ApplyBase(const ZQCPageElement& element, ZQCFrame* frame)
{
    ZQCUrlParts base = ReadBaseInfo(element).value();
    base.complete.clear();
    // The other parts could be written so that the whole reads as an address on another host.
    const PageOrigin& origin = m_context.origin;
    if (!origin.SpeaksForHost(base.host) || !origin.SpeaksForAddress(base.ToString(false))) return false;

    if (!base.host.empty()) m_context.state.m_baseHost = base.host;
    if (frame) {
        frame->SetScheme(base.scheme);
        frame->SetUserInfo(base.userInfo);
        frame->SetHost(base.host);
        frame->SetPort(base.port);
        frame->SetPath(base.path);
    }
    return true;
}

void CompiledPageBuilder::ApplyAppUri(const ZQCPageElement& element, ZQCFrame* frame) const
{
    const std::u16string& address = element.GetText(AttrId::AppUri);
    if (frame) frame->SetAppUri(m_context.origin.SpeaksForAddress(address) ? address : u"");
}

void CompiledPageBuilder::ApplyCookie(const ZQCPageElement& element, std::u16string_view value) const
{
    const std::u16string& name = element.GetText(AttrId::Name);
    std::u16string domain = Trimmed(element.GetText(AttrId::Domain));
    if (domain.empty()) domain = m_context.state.m_baseHost;
    if (name.empty() || !m_context.origin.MaySetCookiesOf(domain)) return;
    if (++m_context.state.m_cookieCount > kMaxCookies) return;

    if (const CookieJarRef jar = ZQCCookieMgr::GetInstance().GetJar(domain))
        jar->SetCookies(name + u'=' + std::u16string(value));
}

void CompiledPageBuilder::ApplyPageStyle(const ZQCPageElement& element, ZQCFrame* frame)
{
    if (!frame) return;
    frame->m_crBack = element.GetColor(AttrId::BgColor).value_or(frame->m_crBack);
    frame->SetMargins(ReadSpace(element, AttrId::LSpace, frame->m_nMarginLeft),
                      ReadSpace(element, AttrId::TSpace, frame->m_nMarginTop),
                      ReadSpace(element, AttrId::RSpace, frame->m_nMarginRight),
                      ReadSpace(element, AttrId::BSpace, frame->m_nMarginBottom));
}

void CompiledPageBuilder::ApplyTitle(const ZQCPageElement& element, const ZQCFrame* frame)
{
    std::u16string title = element.GetContentText();
    if (frame && !frame->m_fHomePage && !title.empty()) m_outcome.title = std::move(title);
}

void CompiledPageBuilder::ApplyParam(const ZQCPageElement& element, ZQCFrame* frame)
{
    const ZQCParamInfo param = ReadParamElement(element);
    const int id = static_cast<int>(param.m_nId);
    // The address of the automatic login is as good as a password.
    DebugPrint("<param id=\"%d\" value=\"%s\" type=\"%d\"/>\n", id,
               param.m_nId == ParamId::AutoLogin ? u"***" : param.m_strValue, param.m_nType);

    if (frame && param.m_nType == ZQCParamInfo::kReturnedType && !param.m_strValue.empty()) {
        frame->AddParam(param.m_nType, id, param.m_strValue);
    } else if (param.m_nId == ParamId::PageUrl) {
        // The whole text is looked up as a host, and the cookies found go with the page's requests.
        if (frame && m_context.origin.SpeaksForHost(param.m_strValue)) frame->SetURLString(param.m_strValue);
    } else if (m_context.origin.IsPortal()) {
        ApplyPortalParam(element, param);
    }
}

void CompiledPageBuilder::ApplyPortalParam(const ZQCPageElement& element, const ZQCParamInfo& param)
{
    const std::u16string& value = param.m_strValue;
    UpdateOffer& update = m_context.update;
    ZQCInlinePageMgr& login = ZQCInlinePageMgr::GetInstance();

    switch (param.m_nId) {
    case ParamId::NewVersion: update.m_nNewVersion = ParseInt(FindUpdateField(value).value_or(u"")); break;
    case ParamId::UpdateText:
        if (const auto text = FindUpdateField(value)) update.m_strUpdateText = *text;
        break;
    case ParamId::UpdatePackage: ReadUpdatePackage(FindUpdateField(value), update); break;
    case ParamId::UploadUrl:
        if (!value.empty()) g_strUploadImgUrl.Set(value);
        break;
    case ParamId::Login:
        if (!m_context.nested && (value == u"1") != login.IsLoggedIn()) login.AddLogin(element);
        break;
    case ParamId::AutoLogin:
        if (!m_context.nested) login.AddAutoLogin(element);
        break;
    default: break;
    }
}

void CompiledPageBuilder::ApplyJump(const ZQCPageElement& element)
{
    if (const std::u16string& link = element.GetText(AttrId::Link); !link.empty()) m_outcome.jumpUrl = link;
}

void CompiledPageBuilder::ApplyAttachment(const ZQCPageElement& element, const BuildScope& scope)
{
    const std::u16string& address = element.GetText(AttrId::Link);
    if (IsWapPageType(element.GetText(AttrId::CType))) {
        m_outcome.wapUrl = address;
        m_context.resources = {};
        scope.container->ClearContent();
        return;
    }

    if (!scope.frame) return;
    scope.frame->m_offeredFile = {address, element.GetText(AttrId::Label)};
    scope.frame->SetLeftButton(u"确定");
    scope.frame->SetLeftCommand(ViewCommand::DownloadAttachment);
    scope.frame->SetRightButton(u"取消");
    scope.frame->SetRightCommand(ViewCommand::LeaveAttachment);
}

void CompiledPageBuilder::ApplyInlineData(const ZQCPageElement& element) const
{
    if (m_context.origin.IsPortal()) ZQCInlinePageMgr::GetInstance().AddInlineData(element);
}

void CompiledPageBuilder::ApplyHomeTabs(const ZQCPageElement& element, ZQCFrame* frame) const
{
    // The portal may have the list of tabs served from elsewhere.
    if (m_context.origin.IsPortal() || (frame && frame->m_fHomePage)) g_HomeTabList.Rebuild(element, frame);
}
