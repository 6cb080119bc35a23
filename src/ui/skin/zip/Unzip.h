#pragma once

#include "platform/kernel/File.h"
#include "ui/skin/zip/ZipEntryReader.h"

enum class ZipResult : uint32_t {
    Ok = 0,
    CannotCreate = 0x200,
    WriteFailed = 0x400, ///< Or the entry being written proved damaged.
    More = 0x600,        ///< Bytes were delivered, and the next call goes on after them.
    BadArgument = 0x10000,
    ReadFailed = 0x5000000,
};

struct ZQCZipEntry {
    static constexpr uint32_t kHidden = 0x02;
    static constexpr uint32_t kSystem = 0x04;
    static constexpr uint32_t kFolder = 0x10;
    static constexpr uint32_t kArchive = 0x20;
    static constexpr uint32_t kNormal = 0x80;

    /// Every entry counts as written on 6 August 2007, 16:26:50 UTC. Seconds since 1970.
    static constexpr int64_t kTime = 1186417610;

    int index = -1;
    std::u16string name;
    uint32_t attributes = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
};

/// An open zip archive, for one thread at a time.
class ZQCUnzip {
public:
    /// `root` is the folder below which entries are extracted by name.
    explicit ZQCUnzip(std::u16string_view root);

    // Each is false for what is no archive. Open an object only once.
    bool Open(std::u16string_view path);
    bool Open(const File& file);
    /// The bytes must outlive this object.
    bool Open(ByteView bytes);

    // Nothing for an entry that is missing or whose two headers disagree.
    std::optional<ZQCZipEntry> GetItem(int index);
    std::optional<ZQCZipEntry> FindItem(std::u16string_view name, bool ignoreCase = false);

    /// The whole content of the entry of exactly that name, unless it is damaged or above `maxSize`.
    std::optional<Bytes> ReadItem(std::u16string_view name, size_t maxSize);

    /// Delivers the entry's next bytes: `More` while there were any, then `Ok`. Any other call in
    /// between starts the entry afresh.
    ZipResult Unzip(int index, std::span<std::byte> buffer);

    /// Writes the entry to an open file.
    ZipResult Unzip(int index, File& file);

    /// Writes the entry to a new file below the root; a folder entry is made under its own name.
    /// A name that would lead out of the root is refused.
    ZipResult Unzip(int index, std::u16string_view relativePath);

private:
    bool OpenEntry(int index);
    void CloseEntry();
    void EnsureDirectory(std::u16string_view relativePath) const;

    std::u16string m_root;
    File m_file;
    FileView m_view;
    std::optional<ZQCZipArchive> m_archive;
    std::optional<ZQCZipEntryReader> m_reader;
    int m_readerIndex = -1;
};

/// Opens a path, an open file or bytes in memory. Null when that is no archive.
template <typename Source>
std::unique_ptr<ZQCUnzip> ZipOpen(std::u16string_view root, const Source& source)
{
    auto zip = std::make_unique<ZQCUnzip>(root);
    return zip->Open(source) ? std::move(zip) : nullptr;
}
