#include "platform/kernel/FileSystem.h"

#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Descriptor.h"
#include "platform/kernel/HostFiles.h"
#include "platform/kernel/ShareClaim.h"

#include <cstdio>
#include <mutex>

#include <fcntl.h>

namespace fs = std::filesystem;

namespace {

/// The device knows files and folders only.
std::optional<FileInfo> Describe(const fs::path& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) {
        FailWith(FileError::FileNotFound);
        return std::nullopt;
    }
    const bool isDirectory = S_ISDIR(status.st_mode);
    return FileInfo{.name = Utf8ToWide(path.filename().native()),
                    .size = isDirectory ? 0 : static_cast<uint64_t>(status.st_size),
                    .lastWriteTime = status.st_mtime,
                    .isDirectory = isDirectory};
}

/// The device's read-only mark is a file that its owner may not write. It holds whoever runs the program,
/// as the mark does on the device.
bool IsMarkedReadOnly(const fs::path& path)
{
    std::error_code error;
    const fs::perms permissions = fs::status(path, error).permissions();
    return !error && (permissions & fs::perms::owner_write) == fs::perms::none;
}

bool MatchesWildcards(std::u16string_view name, std::u16string_view pattern)
{
    for (; !pattern.empty() && pattern.front() != u'*'; pattern.remove_prefix(1), name.remove_prefix(1)) {
        if (name.empty() || (pattern.front() != u'?' && !IsSameNoCase(name.front(), pattern.front())))
            return false;
    }
    if (pattern.empty()) return name.empty();

    for (size_t skipped = 0; skipped <= name.size(); ++skipped) {
        if (MatchesWildcards(name.substr(skipped), pattern.substr(1))) return true;
    }
    return false;
}

bool IsBeforeByName(const FileInfo& a, const FileInfo& b)
{
    return std::ranges::lexicographical_compare(a.name, b.name, {}, ToAsciiUpper, ToAsciiUpper);
}

/// Runs a call of the host, 0 on success, that may only be made on a file which nobody has open.
template <typename HostCall>
bool WhileUnopened(const fs::path& path, HostCall call)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return FailWithHostError();
    const ShareClaim claim(status, FileAccess::ReadWrite, FileShare::None);
    if (!claim.IsGranted()) return FailWith(FileError::SharingViolation);
    return call() == 0 || FailWithHostError();
}

} // namespace

std::optional<FileInfo> GetFileInfo(std::u16string_view path)
{
    const auto hostPath = ToHostPath(path);
    return hostPath ? Describe(*hostPath) : std::nullopt;
}

bool FileExists(std::u16string_view path)
{
    return GetFileInfo(path).has_value();
}

std::vector<FileInfo> FindFiles(std::u16string_view pattern)
{
    const std::u16string folder(pattern.substr(0, pattern.rfind(u'\\') + 1));
    const std::u16string_view wildcards = pattern.substr(folder.size());
    const auto hostFolder = ToHostPath(folder);
    if (!hostFolder) return {};

    std::vector<FileInfo> found;
    std::error_code error;
    for (fs::directory_iterator entry(*hostFolder, error), end; entry != end; entry.increment(error)) {
        const std::u16string name = Utf8ToWide(entry->path().filename().native());
        if (wildcards != u"*.*" && !MatchesWildcards(name, wildcards)) continue;
        // Asked by the device's path, so that what cannot be opened by it is not listed either.
        if (auto info = GetFileInfo(folder + name)) found.push_back(std::move(*info));
    }
    std::ranges::sort(found, IsBeforeByName);
    return found;
}

bool CreateDirectory(std::u16string_view path)
{
    const auto hostPath = ToHostPath(path);
    return hostPath && (mkdir(hostPath->c_str(), S_IRWXU) == 0 || FailWithHostError());
}

bool CreateParentDirectories(std::u16string_view path)
{
    for (size_t end = path.find(u'\\', 1); end != path.npos; end = path.find(u'\\', end + 1)) {
        // Another thread may create the folder at any moment, so it is not asked for first.
        if (!CreateDirectory(path.substr(0, end)) && GetLastError() != FileError::AlreadyExists) return false;
    }
    return true;
}

bool DeleteFile(std::u16string_view path)
{
    const auto hostPath = ToHostPath(path);
    return hostPath && WhileUnopened(*hostPath, [&] { return unlink(hostPath->c_str()); });
}

bool MoveFile(std::u16string_view from, std::u16string_view to)
{
    const auto source = ToHostPath(from);
    const auto target = ToHostPath(to);
    if (!source || !target) return false;
    if (Describe(*target)) return FailWith(FileError::AlreadyExists);
    return WhileUnopened(*source, [&] { return std::rename(source->c_str(), target->c_str()); });
}

bool ReplaceFile(std::u16string_view path, ByteView content)
{
    const auto hostPath = ToHostPath(path);
    if (!hostPath) return false;
    if (const auto old = Describe(*hostPath); old && (old->isDirectory || IsMarkedReadOnly(*hostPath)))
        return FailWith(FileError::AccessDenied);

    // Writers take turns at one name, so what a crash leaves behind goes with the next write in that folder.
    // The colon keeps it out of the device's sight until then.
    static std::mutex turn;
    const std::scoped_lock lock(turn);
    const fs::path temporary = hostPath->parent_path() / ".new:";
    unlink(temporary.c_str());
    const Descriptor file(
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file) return FailWithHostError();
    if (WriteAll(file.Get(), content) && fdatasync(file.Get()) == 0 &&
        std::rename(temporary.c_str(), hostPath->c_str()) == 0)
        return true;

    FailWithHostError();
    unlink(temporary.c_str());
    return false;
}
