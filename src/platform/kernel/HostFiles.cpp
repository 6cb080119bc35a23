#include "platform/kernel/HostFiles.h"

#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/DeviceConfig.h"
#include "platform/kernel/FileSystem.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

thread_local FileError t_lastError = FileError::None;

bool IsForbiddenInName(char16_t c)
{
    return c < u' ' || std::u16string_view(u"\"*:<>?|").find(c) != std::u16string_view::npos;
}

/// The names that lead from the root to the file, with "." and ".." worked out.
std::optional<std::vector<std::string>> SplitPath(std::u16string_view path)
{
    if (path.empty() || path.size() >= MAX_PATH || std::ranges::any_of(path, IsForbiddenInName))
        return std::nullopt;

    std::vector<std::string> names;
    while (!path.empty()) {
        const std::u16string_view name = path.substr(0, path.find_first_of(u"\\/"));
        path.remove_prefix(std::min(name.size() + 1, path.size()));
        if (name == u"..") {
            if (names.empty()) return std::nullopt;
            names.pop_back();
        } else if (!name.empty() && name != u".") {
            names.push_back(WideToUtf8(name));
        }
    }
    return names;
}

/// Leads `path` from a folder to its entry of that name in any case, or to the place for a new one. Gives
/// what is there.
fs::file_status Descend(fs::path& path, const std::string& name)
{
    std::error_code error;
    path /= name;
    if (const fs::file_status status = fs::symlink_status(path, error); fs::exists(status)) return status;
    for (fs::directory_iterator entry(path.parent_path(), error), end; entry != end; entry.increment(error)) {
        if (!EqualsNoCase(entry->path().filename().native(), name)) continue;
        path = entry->path();
        return fs::symlink_status(path, error);
    }
    return {};
}

bool LeadsOutOf(const fs::path& root, const fs::path& path)
{
    std::error_code error;
    const fs::path target = fs::canonical(path, error);
    return error || std::mismatch(root.begin(), root.end(), target.begin(), target.end()).first != root.end();
}

std::nullopt_t Refuse(FileError error)
{
    t_lastError = error;
    return std::nullopt;
}

} // namespace

FileError GetLastError()
{
    return t_lastError;
}

std::optional<fs::path> ToHostPath(std::u16string_view path)
{
    const fs::path& root = DeviceConfig::Get().Root();
    if (root.empty()) return Refuse(FileError::PathNotFound);
    const auto names = SplitPath(path);
    if (!names) return Refuse(FileError::InvalidName);

    fs::path hostPath = root;
    for (const std::string& name : *names) {
        if (fs::is_symlink(Descend(hostPath, name)) && LeadsOutOf(root, hostPath))
            return Refuse(FileError::AccessDenied);
    }
    return hostPath;
}

bool FailWith(FileError error)
{
    t_lastError = error;
    return false;
}

bool FailWithHostError()
{
    switch (errno) {
    case ENOENT: return FailWith(FileError::FileNotFound);
    case ENOTDIR: return FailWith(FileError::PathNotFound);
    case EACCES:
    case EBADF:
    case EISDIR:
    case EPERM:
    case EROFS: return FailWith(FileError::AccessDenied);
    case EDQUOT:
    case EFBIG:
    case ENOSPC: return FailWith(FileError::DiskFull);
    case ENAMETOOLONG: return FailWith(FileError::InvalidName);
    case EEXIST: return FailWith(FileError::AlreadyExists);
    default: return FailWith(FileError::GeneralFailure);
    }
}

bool WriteAll(int descriptor, ByteView bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes = bytes.subspan(written);
    }
    return true;
}
