#pragma once

#include <filesystem>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

/// Plays a file or folder whose permissions refuse what the program would do, as they or a failing disk
/// would. While this lives, the path grants only `granted`, and the calling thread overrides no permissions,
/// even as root.
class WithheldPermissions {
public:
    WithheldPermissions(std::filesystem::path path, std::filesystem::perms granted)
        : m_path(std::move(path)), m_before(std::filesystem::status(m_path).permissions())
    {
        std::filesystem::permissions(m_path, granted);
        syscall(SYS_capget, &m_header, m_previous);
        __user_cap_data_struct lowered[2] = {m_previous[0], m_previous[1]};
        lowered[0].effective &= ~(1U << CAP_DAC_OVERRIDE | 1U << CAP_DAC_READ_SEARCH);
        syscall(SYS_capset, &m_header, lowered);
    }

    ~WithheldPermissions()
    {
        syscall(SYS_capset, &m_header, m_previous);
        std::filesystem::permissions(m_path, m_before);
    }

    WithheldPermissions(const WithheldPermissions&) = delete;
    WithheldPermissions& operator=(const WithheldPermissions&) = delete;

private:
    std::filesystem::path m_path;
    std::filesystem::perms m_before;
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_previous[2]{};
};

/// A file that is there but cannot be read.
class UnreadableFile : public WithheldPermissions {
public:
    explicit UnreadableFile(std::filesystem::path path)
        : WithheldPermissions(std::move(path), std::filesystem::perms::none)
    {
    }
};

/// A folder whose files can be read but neither added, replaced nor deleted.
class ReadOnlyFolder : public WithheldPermissions {
public:
    explicit ReadOnlyFolder(std::filesystem::path path)
        : WithheldPermissions(std::move(path),
                              std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec)
    {
    }
};
