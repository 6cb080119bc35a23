#pragma once

#include <string>
#include <string_view>

/// Whether both addresses lead to one host and port. The scheme may be left out.
bool IsSameServer(std::u16string_view first, std::u16string_view second);

/// The server that sent a page, which decides what the page may claim. The portal's servers compile other
/// sites' pages and so speak for every host; any other server speaks for its own alone.
class PageOrigin {
public:
    /// `address` is where the answer came from.
    explicit PageOrigin(std::u16string_view address);
    /// Of the packages that are installed on the device, and of the inline pages that it keeps.
    static PageOrigin Device();

    bool IsPortal() const { return m_isPortal; }
    const std::u16string& GetHost() const { return m_host; }

    bool SpeaksForHost(std::u16string_view host) const;
    /// The scheme may be left out.
    bool SpeaksForAddress(std::u16string_view address) const;
    bool MaySetCookiesOf(std::u16string_view domain) const;

private:
    std::u16string m_host;
    bool m_isPortal = false;
};
