/*
 * Answers requests from a table of scripts keyed by path, and gives the tests steps and checks for
 * the program that visits. Serve fills the table and Answer looks a request up in it, both under
 * one lock, while the server itself keeps the requests that a test reads back. The fixture's
 * methods act through the drive and judge by what the screen shows. The free functions build the
 * decks, responses and pictures that a test puts into the table.
 */
#include "e2e/SiteTest.h"

#include "browser/Packages.h"
#include "foundation/Format.h"
#include "platform/gdi/Picture.h"
#include "ui/ViewCommand.h"

#include <algorithm>

namespace {

// Takes what lies between the first blank and the next blank or question mark: "GET /sent?n=1
// HTTP/1.1" gives "/sent".
std::string PathOf(const std::string& request)
{
    const size_t start = request.find(' ') + 1;
    return request.substr(start, request.find_first_of(" ?", start) - start);
}

} // namespace

Site::Site() : m_server([this](const ScriptedServer::Peer& peer) { Answer(peer); }) {}

void Site::Serve(const std::string& path, ScriptedServer::Script script)
{
    const std::scoped_lock lock(m_lock);
    m_scripts[path] = std::move(script);
}

void Site::Serve(const std::string& path, std::string answer)
{
    Serve(path, [answer = std::move(answer)](const ScriptedServer::Peer& peer) { peer.Send(answer); });
}

std::string Site::Url(std::string_view path) const
{
    return Format("http://%s%s", Address(), path);
}

std::string Site::WapUrl(std::string_view path) const
{
    return Format("http://wap.example.com.localhost:%d%s", Port(), path);
}

std::vector<std::string> Site::Requests(std::string_view path) const
{
    std::vector<std::string> requests = m_server.Requests();
    // The query is cut off before comparing, so a `path` given with one would match nothing.
    std::erase_if(requests, [&](const std::string& request) { return PathOf(request) != path; });
    return requests;
}

void Site::Answer(const ScriptedServer::Peer& peer)
{
    std::unique_lock lock(m_lock);
    // A copy, so that the script runs after the lock is released: one that waits for an event then
    // holds up neither Serve nor the other paths. An unknown path gets an empty script here, which
    // leads to the 404.
    const ScriptedServer::Script script = m_scripts[PathOf(peer.request)];
    lock.unlock();

    if (script)
        script(peer);
    else
        peer.Send(HttpAnswer("", "", "404 Not Found"));
}

testing::AssertionResult SiteTest::Enter(std::string_view address)
{
    drive->Command(ViewCommand::Search);
    drive->Type(address);
    return drive->Key("enter");
}

bool SiteTest::ShowsColor(COLORREF color)
{
    EXPECT_TRUE(drive->Shot(root.Path() / "screen.png"));
    const Bitmap screen = DecodePicture(AsBytes(Read("screen.png"))).value();
    return std::ranges::count(screen.Pixels(), ToPixel(color)) > 0;
}

bool SiteTest::ComesToRest()
{
    const auto isStatus = [](const Drive::Text& shown) {
        // The prefix also covers longer forms such as "读取文本".
        return shown.text == "连接服务器" || shown.text == "等待响应" || shown.text.starts_with("读取");
    };
    return Eventually([&] { return std::ranges::none_of(drive->Texts(), isStatus); });
}

std::string Deck(std::string_view content, std::string_view cardAttributes)
{
    return Format("<wml><card %s>%s</card></wml>", cardAttributes, content);
}

std::string WmlAnswer(std::string_view content, std::string_view cardAttributes)
{
    return HttpAnswer(Deck(content, cardAttributes), kWmlType);
}

std::string PlainPicture(COLORREF color)
{
    Bitmap bitmap({24, 24});
    std::ranges::fill(bitmap.Pixels(), ToPixel(color));
    return std::string(AsText(EncodePng(bitmap)));
}
