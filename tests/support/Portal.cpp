/*
 * Runs the portal script as a child process and turns its log, whose first line is the announced
 * address, into a list of requests.
 */
#include "support/Portal.h"

#include "foundation/Format.h"

#include <sstream>

void Portal::Launch()
{
    StartAnnouncing(
        {"python3", "-B", SourceFolder() / "tools/portal/portal.py", "--port", std::to_string(Port())});
}

std::u16string Portal::Url(std::string_view path) const
{
    return Format(u"%s%s", Origin(), path);
}

std::string Portal::DeviceIni() const
{
    std::string ini = "[portal]\n";
    for (const std::string_view server : {"content", "transcoding", "config", "music"})
        ini += Format("%s = %s\n", server, Address());
    return ini;
}

std::vector<std::string> Portal::Requests() const
{
    std::istringstream log(ReadLog());
    std::vector<std::string> requests;
    std::string line;
    std::getline(log, line); // Its own address.
    while (std::getline(log, line))
        requests.push_back(line);
    return requests;
}
