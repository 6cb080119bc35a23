#include "foundation/GlobalStrings.h"

#include "foundation/Format.h"
#include "foundation/Url.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/DeviceConfig.h"

SharedString g_strParseUrl;
SharedString g_strTabInfoUrl;
SharedString g_strUploadImgUrl;
std::u16string g_strTabInfoKey;
std::u16string g_strForumListUrl;
std::u16string g_strInstallerUrl;
std::u16string g_strConfigHost;
std::u16string g_strTempIp;
std::array<std::u16string, kSearchKindCount> g_strSearchUrls;

std::u16string g_strViewSrc;
std::u16string g_strViewId;
std::u16string g_strFrom;
std::u16string g_strUserAgent;
std::u16string g_strPlatform;
bool g_bOsV5 = false;
GUID g_guidNetDest;

namespace {

struct Search {
    std::u16string_view label;
    std::u16string_view path;
};

constexpr std::array<Search, kSearchKindCount> kSearches = {{
    {u"网页搜索", u"/sweb.gbza?word="},
    {u"WAP搜索", u"/swap.gbza?word="},
    {u"图片搜索", u"/simg.gbza?word="},
    {u"塔诺搜索(MP3)", u"/m?f=ms&tn=tarnomp3&ct=134217728&lf=&rn=&lm=-1&word="},
    {u"搜索岚坡", u"/lanpo/search.gbza?word="},
    {u"进入岚坡", u"/lanpo/subjectlist.gbza?word="},
    {u"进入i岚坡", u"/lanpo/i_action.gbza?u="},
    {u"搜索贴子", u"/lanpo/search.gbza?word="},
    {u"搜索答案", u"/iwisp/search.gbza?word="},
    {u"我要回答", u"/iwisp/search.gbza?qtype=open&word="},
    {u"我要提问", u"/iwisp/ask.gbza?rs1=1&firststep=1&word="},
    {u"搜索新闻", u"/news/search.gbza?word="},
    {u"搜索文章", u"/space/searchblog.gbza?word="},
    {u"搜索照片", u"/space/searchpic.gbza?word="},
    {u"搜索空间", u"/space/searchspace.gbza?word="},
}};

constexpr uint16_t kContentPort = 10000;

/// "host" or "host:port". A server that device.ini does not name is the portal on this machine.
std::u16string PortalServer(std::string_view key, std::optional<uint16_t> defaultPort = std::nullopt)
{
    const Endpoint server = DeviceConfig::Get().GetSection("portal").GetEndpoint(key).value_or(
        Endpoint{"127.0.0.1", kContentPort});
    const std::optional<uint16_t> port = server.port ? server.port : defaultPort;
    return port ? Format(u"%s:%d", server.host, *port) : Utf8ToWide(server.host);
}

} // namespace

constinit const std::array<std::u16string_view, kSearchKindCount> g_strSearchLabels = [] {
    std::array<std::u16string_view, kSearchKindCount> labels;
    std::ranges::transform(kSearches, labels.begin(), &Search::label);
    return labels;
}();

const std::array<std::u16string_view, 20> g_strNextPageTexts = {
    u"下页",   u"[下页]",   u"下一页", u"[下一页]", u"下页|", u">>下页", u">>下页|",
    u"下一张", u"[下一张]", u"[->>]",  u">>",       u"[>>]",  u">",      u"[>]",
    u"下章",   u"[下章]",   u"下一章", u"[下一章]", u"下节",  u"[下节]"};

void InitGlobalStrings()
{
    const std::u16string content = u"http://" + PortalServer("content", kContentPort);
    const std::u16string music = u"http://" + PortalServer("music");

    g_strParseUrl.Set(Format(u"http://%s/parse/", PortalServer("transcoding")));
    g_strTabInfoUrl.Set(content + u"/tabinfo.gbza");
    g_strUploadImgUrl.Set(content + u"/phone/ilanpocommit.gbza?&quickpost=upimg");
    g_strForumListUrl =
        Format(u"%s/lanpo/subjectlist.gbza?word=%s&amp;", content, UrlEncodeA(WideToUtf8(u"掌上塔诺")));
    g_strInstallerUrl = Format(u"http://%s/common/DERovezar_wm.cab", PortalServer("installer"));
    g_strConfigHost = PortalServer("config");
    for (size_t kind = 0; kind < kSearchKindCount; ++kind)
        g_strSearchUrls[kind] = Format(u"%s%s", kind == kMusicSearch ? music : content, kSearches[kind].path);
}
