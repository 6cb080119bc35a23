#pragma once

#include "platform/kernel/File.h"

#include <sys/stat.h>

/// An entry in the table of open files, by which share modes are enforced. The table is the
/// process's own: only one copy of the program uses a root.
class ShareClaim {
public:
    /// Is refused when it and an earlier claim on the file do not allow each other's access.
    ShareClaim(const struct stat& file, FileAccess access, FileShare share);
    ~ShareClaim();
    ShareClaim(const ShareClaim&) = delete;
    ShareClaim& operator=(const ShareClaim&) = delete;

    bool IsGranted() const { return m_granted; }

private:
    bool ConflictsWith(const ShareClaim& other) const;

    dev_t m_device;
    ino_t m_inode;
    FileAccess m_access;
    FileShare m_share;
    bool m_granted = false;
};
