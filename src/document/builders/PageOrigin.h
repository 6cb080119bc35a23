#pragma once

#include <string>
#include <string_view>

/// The server that sent a page, which decides what the page may claim. The portal's servers compile other
/// sites' pages and so speak for every host; any other server speaks for its own alone.
class PageOrigin {
public:
    /// `address` is where the answer came from.
    explicit PageOrigin(std::u16string_view address);
    /// Of a package that the device keeps.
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
