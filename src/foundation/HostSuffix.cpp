#include "foundation/HostSuffix.h"

#include "foundation/Text.h"
#include "platform/Types.h"

namespace {

// clang-format off
constexpr std::u16string_view kCountrySuffixes[] = {
    u".ac", u".ad", u".ae", u".af", u".ag", u".ai", u".al", u".am", u".an", u".ao", u".aq", u".ar",
    u".as", u".at", u".au", u".aw", u".az", u".ba", u".bb", u".bd", u".be", u".bf", u".bg", u".bh",
    u".bi", u".bj", u".bm", u".bn", u".bo", u".br", u".bs", u".bt", u".bv", u".bw", u".by", u".bz",
    u".ca", u".cc", u".cd", u".cf", u".cg", u".ch", u".ci", u".ck", u".cl", u".cm", u".cn", u".co",
    u".cr", u".cu", u".cv", u".cx", u".cy", u".cz", u".de", u".dj", u".dk", u".dm", u".do", u".dz",
    u".ec", u".ee", u".eg", u".er", u".es", u".et", u".eu", u".fi", u".fj", u".fk", u".fm", u".fo",
    u".fr", u".ga", u".gd", u".ge", u".gf", u".gg", u".gh", u".gi", u".gl", u".gm", u".gn", u".gp",
    u".gq", u".gr", u".gs", u".gt", u".gu", u".gw", u".gy", u".hk", u".hm", u".hn", u".hr", u".ht",
    u".hu", u".id", u".ie", u".il", u".im", u".in", u".io", u".iq", u".ir", u".is", u".it", u".je",
    u".jm", u".jo", u".jp", u".ke", u".kg", u".kh", u".ki", u".km", u".kn", u".kr", u".kw", u".ky",
    u".kz", u".la", u".lb", u".lc", u".li", u".lk", u".lr", u".ls", u".lt", u".lu", u".lv", u".ly",
    u".ma", u".mc", u".md", u".me", u".mg", u".mh", u".mk", u".ml", u".mm", u".mn", u".mo", u".mp",
    u".mq", u".mr", u".ms", u".mt", u".mu", u".mv", u".mw", u".mx", u".my", u".mz", u".na", u".nc",
    u".ne", u".nf", u".ng", u".ni", u".nl", u".no", u".np", u".nr", u".nu", u".nz", u".om", u".pa",
    u".pe", u".pf", u".pg", u".ph", u".pk", u".pl", u".pm", u".pn", u".pr", u".ps", u".pt", u".pw",
    u".py", u".qa", u".re", u".ro", u".ru", u".rw", u".sa", u".sb", u".sc", u".sd", u".se", u".sg",
    u".sh", u".si", u".sk", u".sl", u".sm", u".sn", u".sr", u".st", u".sv", u".sy", u".sz", u".tc",
    u".td", u".tf", u".tg", u".th", u".tj", u".tk", u".tl", u".tm", u".tn", u".to", u".tr", u".tt",
    u".tv", u".tw", u".tz", u".ua", u".ug", u".uk", u".us", u".uy", u".uz", u".va", u".vc", u".ve",
    u".vg", u".vi", u".vn", u".vu", u".wf", u".ws", u".ye", u".yt", u".yu", u".za", u".zm", u".zw",
};

// Stores keep positions in this table, so its order is fixed.
constexpr std::u16string_view kGenericSuffixes[] = {
    u".com",     u".net",     u".org",     u".biz",     u".info",    u".name",    u".asia",    u".mobi",
    u".travel",  u".tv",      u".jobs",    u".tel",     u".cn",      u".com.cn",  u".net.cn",  u".org.cn",
    u".ac.cn",   u".bj.cn",   u".sh.cn",   u".tj.cn",   u".cq.cn",   u".he.cn",   u".sx.cn",   u".nm.cn",
    u".ln.cn",   u".jl.cn",   u".hl.cn",   u".js.cn",   u".zj.cn",   u".ah.cn",   u".fj.cn",   u".jx.cn",
    u".sd.cn",   u".ha.cn",   u".hb.cn",   u".hn.cn",   u".gd.cn",   u".gx.cn",   u".hi.cn",   u".sc.cn",
    u".gz.cn",   u".yn.cn",   u".gs.cn",   u".qh.cn",   u".nx.cn",   u".xj.cn",   u".tw.cn",   u".hk.cn",
    u".mo.cn",   u".sn.cn",   u".gov.cn",  u".hk.com",  u".hk.tw",   u".com.tw",  u".kr",      u".co.kr",
    u".jp",      u".cc",      u".tm",      u".in",      u".co.in",   u".vn",      u".sg",      u".com.sg",
    u".net.sg",  u".org.sg",  u".edu.sg",  u".my",      u".com.my",  u".net.my",  u".org.my",  u".name.my",
    u".ph",      u".com.ph",  u".net.ph",  u".org.ph",  u".pk",      u".com.pk",  u".net.pk",  u".la",
    u".co",      u".th",      u".mn",      u".cd",      u".eu",      u".us",      u".sh",      u".lc",
    u".hn",      u".me",      u".co.uk",   u".me.uk",   u".org.uk",  u".ltd.uk",  u".plc.uk",  u".ws",
    u".ac",      u".io",      u".it",      u".de",      u".li",      u".com.au",  u".net.au",  u".co.nz",
    u".net.nz",  u".vc",      u".ag",      u".bz",      u".sc",
};
// clang-format on

bool CarriesSuffix(std::u16string_view host, std::u16string_view suffix)
{
    for (size_t end = suffix.size() + 1; end <= host.size(); ++end) {
        const bool wordGoesOn = end < host.size() && (IsAsciiLetter(host[end]) || IsAsciiDigit(host[end]));
        if (!wordGoesOn && IsSameText(host.substr(end - suffix.size(), suffix.size()), suffix)) return true;
    }
    return false;
}

int MatchSuffix(std::u16string_view host, std::span<const std::u16string_view> suffixes)
{
    int number = 0;
    size_t longest = 0;
    for (int i = 0; i < Count(suffixes); ++i) {
        if (suffixes[i].size() <= longest || !CarriesSuffix(host, suffixes[i])) continue;
        number = i + 1;
        longest = suffixes[i].size();
    }
    return number;
}

bool IsNumericAddress(std::u16string_view host)
{
    constexpr int kGroups = 4;
    constexpr int kDigitsPerGroup = 3;
    int separators = 0;
    int digits = 0;
    for (const char16_t c : host) {
        const bool inPort = separators == kGroups;
        if (IsAsciiDigit(c)) {
            if (++digits > kDigitsPerGroup && !inPort) return false;
        } else if ((c == u'.' || c == u':') && digits > 0 && !inPort) {
            ++separators;
            digits = 0;
        } else {
            return false;
        }
    }
    return separators >= kGroups - 1;
}

std::u16string_view WithoutScheme(std::u16string_view text)
{
    for (const std::u16string_view scheme : {u"ftp://", u"http://", u"https://"}) {
        if (IsStartsWithNoCase(text, scheme)) return text.substr(scheme.size());
    }
    return text;
}

/// A host of any name, with a port or without one. A blank or a backslash makes it none.
bool IsWebHost(std::u16string_view authority)
{
    const std::u16string_view host = authority.substr(0, authority.rfind(u':'));
    return !host.empty() &&
           std::ranges::none_of(authority, [](char16_t c) { return c <= u' ' || c == u'\\'; });
}

} // namespace

int MatchHostSuffix(std::u16string_view host)
{
    return MatchSuffix(host, kCountrySuffixes);
}

int MatchGenericSuffix(std::u16string_view host)
{
    return MatchSuffix(host, kGenericSuffixes);
}

bool IsBelowDomain(std::u16string_view name, std::u16string_view domain)
{
    if (domain.empty() || IsAsciiDigit(domain.back())) return false;
    if (name.size() <= domain.size() || !IsEndsWithNoCase(name, domain)) return false;
    return domain.front() == u'.' || name[name.size() - domain.size() - 1] == u'.';
}

bool IsBareSuffix(std::u16string_view domain)
{
    if (domain.ends_with(u'.')) domain.remove_suffix(1);
    const size_t dot = domain.find(u'.');
    if (dot == std::u16string_view::npos) return true;

    const auto isAmong = [](std::u16string_view name, std::span<const std::u16string_view> suffixes) {
        return std::ranges::any_of(suffixes, [&](auto suffix) { return IsSameText(suffix.substr(1), name); });
    };
    constexpr std::u16string_view kSecondLevels[] = {u".ac",  u".co",  u".com", u".edu",
                                                     u".gov", u".net", u".org"};
    return isAmong(domain, kGenericSuffixes) || (isAmong(domain.substr(0, dot), kSecondLevels) &&
                                                 isAmong(domain.substr(dot + 1), kCountrySuffixes));
}

bool IsUrlLike(std::u16string_view text)
{
    // A web address names its scheme, and then any host is one.
    const bool isWeb = IsStartsWithNoCase(text, u"http://") || IsStartsWithNoCase(text, u"https://");
    const std::u16string_view rest = WithoutScheme(text);
    if (isWeb) return IsWebHost(rest.substr(0, rest.find_first_of(u"/?#")));
    const std::u16string_view host = rest.substr(0, rest.find(u'/'));
    return MatchHostSuffix(host) > 0 || MatchGenericSuffix(host) > 0 || IsNumericAddress(host);
}

bool IsInputUrlLike(std::string_view text)
{
    return IsUrlLike(AnsiToWide(text));
}
