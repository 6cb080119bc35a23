#include "platform/kernel/SingleInstance.h"

#include "platform/kernel/Descriptor.h"
#include "platform/kernel/DeviceConfig.h"
#include "platform/kernel/HostFiles.h"
#include "platform/kernel/Thread.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

// The first copy holds a lock on the root folder, which the host gives back however the copy ends,
// and listens on a pipe in it. A later copy writes one byte to the pipe.

struct SingleInstance::Claim {
    Descriptor root;
    Descriptor pipe;
    Thread listener;
};

namespace {

/// For reading and writing both: then the opening does not wait, and a write never finds no reader.
Descriptor OpenPipe()
{
    const std::filesystem::path path = DeviceConfig::Get().Root() / ".running";
    mkfifo(path.c_str(), S_IRUSR | S_IWUSR);
    return Descriptor(open(path.c_str(), O_RDWR | O_CLOEXEC));
}

void Knock(const Descriptor& pipe)
{
    WriteAll(pipe.Get(), AsBytes("!"));
}

void Listen(const Descriptor& pipe, const std::function<void()>& onKnock)
{
    const std::stop_callback wake(CurrentStopToken(), [&] { Knock(pipe); });
    char knock = 0;
    while (TEMP_FAILURE_RETRY(read(pipe.Get(), &knock, 1)) == 1 && !StopRequested())
        onKnock();
}

} // namespace

SingleInstance::SingleInstance(std::function<void()> onSecondStart) : m_claim(std::make_unique<Claim>())
{
    m_claim->pipe = OpenPipe();
    m_claim->root = Descriptor(open(DeviceConfig::Get().Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    m_isFirst = flock(m_claim->root.Get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    if (m_isFirst)
        m_claim->listener.Start([this, onKnock = std::move(onSecondStart)] { Listen(m_claim->pipe, onKnock); });
    else
        Knock(m_claim->pipe);
}

SingleInstance::~SingleInstance()
{
    m_claim->listener.Stop();
}
