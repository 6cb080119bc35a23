#include "platform/kernel/SingleInstance.h"

#include "platform/kernel/Descriptor.h"
#include "platform/kernel/DeviceConfig.h"
#include "platform/kernel/FormatArgument.h"
#include "platform/kernel/Thread.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

// The first copy holds a lock on the root folder and listens on a socket named after it; a later copy
// sends that socket one byte. Neither is a file, so nothing stays behind however a copy ends.

struct SingleInstance::Claim {
    Descriptor root{open(DeviceConfig::Get().Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    Descriptor door{socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
    Thread listener;
};

namespace {

sockaddr_un AddressOf(const Descriptor& root)
{
    struct stat status {};
    fstat(root.Get(), &status);
    const std::string name = FormatArguments("tarno-%x-%x", {status.st_dev, status.st_ino});

    // A leading NUL makes the name an abstract one.
    sockaddr_un address{.sun_family = AF_UNIX};
    std::ranges::copy(name, address.sun_path + 1);
    return address;
}

void AnswerKnocks(const Descriptor& door, const std::function<void()>& onKnock)
{
    const std::stop_callback wake(CurrentStopToken(), [&] { shutdown(door.Get(), SHUT_RD); });
    char knock = 0;
    while (TEMP_FAILURE_RETRY(read(door.Get(), &knock, 1)) >= 0 && !StopRequested())
        onKnock();
}

} // namespace

SingleInstance::SingleInstance() : m_claim(std::make_unique<Claim>())
{
    const sockaddr_un address = AddressOf(m_claim->root);
    const auto* name = reinterpret_cast<const sockaddr*>(&address);
    m_isFirst = flock(m_claim->root.Get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    if (!m_isFirst)
        sendto(m_claim->door.Get(), "!", 1, MSG_DONTWAIT | MSG_NOSIGNAL, name, sizeof(address));
    else if (bind(m_claim->door.Get(), name, sizeof(address)) != 0)
        m_claim->door = Descriptor();
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::Listen(std::function<void()> onSecondStart)
{
    if (!m_claim->door) return;
    m_claim->listener.Start(
        [this, onKnock = std::move(onSecondStart)] { AnswerKnocks(m_claim->door, onKnock); });
}
