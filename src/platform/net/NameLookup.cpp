#include "platform/net/NameLookup.h"

#include "platform/kernel/Ascii.h"
#include "platform/kernel/Event.h"

#include <memory>

#include <arpa/inet.h>
#include <netdb.h>

namespace {

bool IsLocalName(std::string_view host)
{
    const size_t lastDot = host.rfind('.');
    return EqualsNoCase(lastDot == host.npos ? host : host.substr(lastDot + 1), "localhost");
}

std::optional<Ipv4Address> AskNameService(const std::string& host)
{
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* first = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &wanted, &first) != 0) return std::nullopt;

    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> answers(first, freeaddrinfo);
    return Ipv4Address{ntohl(reinterpret_cast<const sockaddr_in*>(answers->ai_addr)->sin_addr.s_addr)};
}

} // namespace

std::optional<Ipv4Address> ParseIpv4Address(const std::string& text)
{
    in_addr address{};
    if (inet_aton(text.c_str(), &address) == 0) return std::nullopt;
    return Ipv4Address{ntohl(address.s_addr)};
}

std::optional<Ipv4Address> LookUpHost(const std::string& host)
{
    if (const auto numeric = ParseIpv4Address(host)) return numeric;
    if (IsLocalName(host)) return Ipv4Address::Loopback;

    struct Lookup {
        Event answered;
        std::optional<Ipv4Address> address;
    };

    // The name service cannot be interrupted, so it is asked on a thread that owns all it touches and can be
    // left behind.
    const auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host] {
        lookup->address = AskNameService(host);
        lookup->answered.Set();
    }).detach();

    if (lookup->answered.Wait() != WaitResult::Signalled) return std::nullopt;
    return lookup->address;
}
