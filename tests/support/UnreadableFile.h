#pragma once

#include <filesystem>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

/// Plays a file that is there but cannot be read, as its permissions or a failing disk would leave it.
/// While this lives, the file grants nothing and the calling thread overrides no permissions, even as root.
class UnreadableFile {
public:
    explicit UnreadableFile(std::filesystem::path path) : m_path(std::move(path))
    {
        std::filesystem::permissions(m_path, std::filesystem::perms::none);
        syscall(SYS_capget, &m_header, m_previous);
        __user_cap_data_struct lowered[2] = {m_previous[0], m_previous[1]};
        lowered[0].effective &= ~(1U << CAP_DAC_OVERRIDE | 1U << CAP_DAC_READ_SEARCH);
        syscall(SYS_capset, &m_header, lowered);
    }

    ~UnreadableFile()
    {
        syscall(SYS_capset, &m_header, m_previous);
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_write);
    }

    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
    std::filesystem::path m_path;
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_previous[2]{};
};
