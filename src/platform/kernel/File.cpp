#include "platform/kernel/File.h"

#include "platform/kernel/Descriptor.h"
#include "platform/kernel/HostFiles.h"
#include "platform/kernel/ShareClaim.h"

#include <fcntl.h>
#include <sys/mman.h>

struct File::Handle {
    Handle(Descriptor file, const struct stat& status, FileAccess access, FileShare share)
        : descriptor(std::move(file)), claim(status, access, share)
    {
    }

    Descriptor descriptor;
    ShareClaim claim;
};

namespace {

int AccessFlags(FileAccess access)
{
    if (access == FileAccess::Read) return O_RDONLY;
    return access == FileAccess::Write ? O_WRONLY : O_RDWR;
}

/// Never O_TRUNC: a file is emptied only once its share mode has allowed the open.
int DispositionFlags(FileDisposition disposition)
{
    return disposition == FileDisposition::OpenExisting ? 0 : O_CREAT;
}

} // namespace

File::File() = default;
File::~File() = default;

bool File::Open(std::u16string_view path, FileDisposition disposition, FileAccess access, FileShare share)
{
    Close();
    const auto hostPath = ToHostPath(path);
    if (!hostPath) return false;

    // Without O_NONBLOCK the opening of a pipe would never return.
    const int flags = AccessFlags(access) | DispositionFlags(disposition) | O_CLOEXEC | O_NONBLOCK;
    Descriptor descriptor(open(hostPath->c_str(), flags, S_IRUSR | S_IWUSR));
    struct stat status {};
    if (!descriptor || fstat(descriptor.Get(), &status) != 0) return FailWithHostError();
    if (!S_ISREG(status.st_mode)) return FailWith(FileError::AccessDenied);

    auto handle = std::make_unique<Handle>(std::move(descriptor), status, access, share);
    if (!handle->claim.IsGranted()) return FailWith(FileError::SharingViolation);
    if (disposition == FileDisposition::CreateAlways && ftruncate(handle->descriptor.Get(), 0) != 0)
        return FailWithHostError();
    m_handle = std::move(handle);
    return true;
}

void File::Close()
{
    m_handle.reset();
}

int File::HostDescriptor() const
{
    return m_handle ? m_handle->descriptor.Get() : -1;
}

std::optional<uint64_t> File::GetSize() const
{
    struct stat status {};
    if (fstat(HostDescriptor(), &status) == 0) return status.st_size;
    FailWithHostError();
    return std::nullopt;
}

bool File::Seek(uint64_t position)
{
    return lseek(HostDescriptor(), static_cast<off_t>(position), SEEK_SET) >= 0 || FailWithHostError();
}

std::optional<Bytes> File::Read(size_t count)
{
    // The count may come from a damaged file, so it is checked before it sizes anything.
    const std::optional<uint64_t> size = GetSize();
    if (!size) return std::nullopt;
    if (count > *size) {
        FailWith(FileError::EndOfFile);
        return std::nullopt;
    }

    Bytes bytes(count);
    for (std::span<std::byte> rest = bytes; !rest.empty();) {
        const ssize_t received = read(HostDescriptor(), rest.data(), rest.size());
        if (received <= 0) {
            FailWith(received == 0 ? FileError::EndOfFile : FileError::GeneralFailure);
            return std::nullopt;
        }
        rest = rest.subspan(received);
    }
    return bytes;
}

bool File::Write(ByteView bytes)
{
    return WriteAll(HostDescriptor(), bytes) || FailWithHostError();
}

bool File::SetEndOfFile()
{
    return ftruncate(HostDescriptor(), lseek(HostDescriptor(), 0, SEEK_CUR)) == 0 || FailWithHostError();
}

bool File::SetTime(int64_t seconds)
{
    const timespec accessAndWrite[] = {{seconds, 0}, {seconds, 0}};
    return futimens(HostDescriptor(), accessAndWrite) == 0 || FailWithHostError();
}

bool FileView::Map(const File& file)
{
    Unmap();
    const std::optional<uint64_t> size = file.GetSize();
    if (!size) return false;
    if (*size == 0) return FailWith(FileError::FileInvalid);

    void* address = mmap(nullptr, *size, PROT_READ, MAP_PRIVATE, file.HostDescriptor(), 0);
    if (address == MAP_FAILED) return FailWithHostError();
    m_view = {static_cast<std::byte*>(address), *size};
    return true;
}

void FileView::Unmap()
{
    if (!m_view.empty()) munmap(m_view.data(), m_view.size());
    m_view = {};
}
