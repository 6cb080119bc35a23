#pragma once

#include "platform/Types.h"

#include <optional>

/// Why a file operation failed, by the device's numbers.
enum class FileError : uint32_t {
    None = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    GeneralFailure = 31,
    SharingViolation = 32,
    EndOfFile = 38,
    DiskFull = 112,
    InvalidName = 123,
    AlreadyExists = 183,
    FileInvalid = 1006
};

/// Why the calling thread's last failed file operation failed.
FileError GetLastError();

enum class FileDisposition {
    CreateAlways, ///< Empties a file that exists.
    OpenExisting,
    OpenAlways ///< Creates a file that is missing.
};

enum class FileAccess { Read = 1, Write = 2, ReadWrite = 3 };

/// What other opens of the same file may do meanwhile. An open file cannot be deleted or moved.
enum class FileShare { None = 0, Read = 1, Write = 2, ReadWrite = 3 };

/// An open file of the device, closed with the object. Paths are as FileSystem.h describes them.
/// New files are readable by their owner only.
class File {
public:
    File();
    ~File();

    /// Closes the file held before.
    bool Open(std::u16string_view path, FileDisposition disposition, FileAccess access, FileShare share);
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }

    std::optional<uint64_t> GetSize() const;
    bool Seek(uint64_t position);

    /// Exactly `count` bytes from the position on; nothing when the file has fewer.
    std::optional<Bytes> Read(size_t count);

    /// True only when every byte was written.
    bool Write(ByteView bytes);

    /// Cuts or extends the file to the current position.
    bool SetEndOfFile();

    /// Seconds since 1970.
    bool SetTime(int64_t seconds);

private:
    friend class FileView;
    struct Handle;

    /// While no file is open, one that every call of the host refuses.
    int HostDescriptor() const;

    std::unique_ptr<Handle> m_handle;
};

/// A whole file mapped into memory for reading.
class FileView {
public:
    FileView() = default;
    ~FileView() { Unmap(); }
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;

    /// Fails for an empty file. The file must not shrink while it is mapped.
    bool Map(const File& file);
    void Unmap();

    /// Empty while nothing is mapped.
    ByteView View() const { return m_view; }

private:
    std::span<std::byte> m_view;
};
