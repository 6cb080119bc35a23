#pragma once

#include "support/BrowserTest.h"
#include "support/ScriptedServer.h"

#include <map>
#include <mutex>

/// A web site on loopback that answers each path as the test has told it, and any other with 404.
class Site {
public:
    Site();

    /// `path` has no query, and stands for every one.
    void Serve(const std::string& path, ScriptedServer::Script script);
    void Serve(const std::string& path, std::string answer);

    uint16_t Port() const { return m_server.Port(); }
    std::string Address() const { return m_server.Address(); }
    std::string Url(std::string_view path) const;
    /// Under a name that the browser takes for a WAP site's, and fetches from directly.
    std::string WapUrl(std::string_view path) const;

    /// Each with its header and body.
    std::vector<std::string> Requests(std::string_view path) const;

private:
    void Answer(const ScriptedServer::Peer& peer);

    std::mutex m_lock;
    std::map<std::string, ScriptedServer::Script> m_scripts;
    ScriptedServer m_server;
};

/// The program with a site to visit.
class SiteTest : public BrowserTestOnDevices {
protected:
    /// Types an address into the search screen, and submits it.
    testing::AssertionResult Enter(std::string_view address);
    /// Whether any pixel of the screen has this colour right now.
    bool ShowsColor(COLORREF color);
    /// Until the status bar has given way to the soft keys.
    bool ComesToRest();

    Site site;
};

inline auto KeypadAndTouch()
{
    return testing::Values(DeviceKind::Phone, DeviceKind::TouchVga);
}

std::string Deck(std::string_view content, std::string_view cardAttributes = {});
/// A whole response with a Deck in it.
std::string WmlAnswer(std::string_view content, std::string_view cardAttributes = {});

std::string PlainPicture(COLORREF color);
