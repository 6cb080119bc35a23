#include "platform/kernel/ShareClaim.h"

#include <mutex>

namespace {

std::mutex g_mutex;

/// Initialised before, and so destroyed after, the singletons that hold files at exit.
[[gnu::init_priority(101)]] std::vector<const ShareClaim*> g_claims;

bool Allows(FileShare share, FileAccess access)
{
    return (static_cast<int>(access) & ~static_cast<int>(share)) == 0;
}

} // namespace

ShareClaim::ShareClaim(const struct stat& file, FileAccess access, FileShare share)
    : m_device(file.st_dev), m_inode(file.st_ino), m_access(access), m_share(share)
{
    const std::scoped_lock lock(g_mutex);
    m_granted =
        std::ranges::none_of(g_claims, [this](const ShareClaim* other) { return ConflictsWith(*other); });
    if (m_granted) g_claims.push_back(this);
}

ShareClaim::~ShareClaim()
{
    const std::scoped_lock lock(g_mutex);
    std::erase(g_claims, this);
}

bool ShareClaim::ConflictsWith(const ShareClaim& other) const
{
    if (m_device != other.m_device || m_inode != other.m_inode) return false;
    return !Allows(m_share, other.m_access) || !Allows(other.m_share, m_access);
}
