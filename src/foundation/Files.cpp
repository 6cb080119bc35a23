#include "foundation/Files.h"

#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Md5.h"
#include "foundation/Text.h"
#include "foundation/TraceScope.h"

std::u16string GetAppDirectory()
{
    return std::u16string(kAppDirectory);
}

std::u16string GetDataPath(std::u16string_view name)
{
    return GetAppDirectory().append(u"Data\\").append(name);
}

FileError CreateDirectories(std::u16string_view path)
{
    return CreateParentDirectories(path) ? FileError::None : GetLastError();
}

std::optional<Bytes> GetFileData(std::u16string_view path)
{
    File file;
    if (!file.Open(path, FileDisposition::OpenExisting, FileAccess::Read, FileShare::Read))
        return std::nullopt;
    const std::optional<uint64_t> size = file.GetSize();
    std::optional<Bytes> data = size ? file.Read(*size) : std::nullopt;
    if (!data) DebugPrint("%s Readsize %d\n", "GetFileData", 0);
    return data;
}

bool SaveBuffer(std::u16string_view path, ByteView data, int64_t date)
{
    const ZQCTraceScope trace("SaveBuffer");
    if (path.empty() || data.empty()) return false;

    DebugPrint("Filesize: %d\n", data.size());
    CreateDirectories(path);
    if (!ReplaceFile(path, data)) {
        DebugPrint("Writesize: %d\n", 0);
        return false;
    }
    File file;
    if (date != 0 && file.Open(path, FileDisposition::OpenExisting, FileAccess::Read, FileShare::ReadWrite))
        file.SetTime(date + 1);
    return true;
}

uint64_t GetFileSizeByName(std::u16string_view path)
{
    const std::optional<FileInfo> info = GetFileInfo(path);
    return info ? info->size : 0;
}

bool IsFileSizeUnder1MB(std::u16string_view path)
{
    constexpr uint64_t kMegabyte = 1 << 20;
    const uint64_t size = GetFileSizeByName(path);
    return size > 0 && size < kMegabyte;
}

std::u16string_view GetFileNameFromPath(std::u16string_view path)
{
    return path.substr(path.rfind(u'\\') + 1);
}

std::u16string_view GetFileExtension(std::u16string_view path)
{
    const std::u16string_view name = GetFileNameFromPath(path);
    return name.substr(std::min(name.rfind(u'.'), name.size()));
}

bool IsImageFileName(std::u16string_view name)
{
    constexpr std::u16string_view kExtensions[] = {u".png", u".jpg", u".gif", u".jpeg", u".bmp"};
    const std::u16string_view extension = GetFileExtension(name);
    return std::ranges::any_of(kExtensions,
                               [&](std::u16string_view known) { return IsSameText(known, extension); });
}

std::u16string MakeUniqueFileName(std::u16string_view path, std::u16string_view companionSuffix)
{
    if (path.empty()) return {};
    const std::u16string extension(GetFileExtension(path));
    const std::u16string suffix(companionSuffix);
    const std::u16string_view plainStem = path.substr(0, path.size() - extension.size());

    std::u16string stem(plainStem);
    for (int number = 1; FileExists(stem + extension) || FileExists(stem + suffix); ++number)
        stem = Format(u"%s(%d)", plainStem, number);
    return stem + extension;
}

bool DeleteFileIfThere(std::u16string_view path)
{
    return DeleteFile(path) || !FileExists(path);
}

bool DeleteCacheFiles()
{
    bool isGone = true;
    const auto remove = [&](std::u16string_view path) { isGone = DeleteFileIfThere(path) && isGone; };

    const std::u16string folder = GetAppDirectory() + u"Cache\\";
    for (const FileInfo& file : FindFiles(folder + u"*.*"))
        remove(folder + file.name);
    remove(GetDataPath(u"tabinfo.gbza"));
    // The start page saves it under the digest of its address, which the portal may have changed since
    // start-up.
    remove(GetDataPath(Md5HexW(g_strTabInfoUrl.Get())));
    if (!g_strTabInfoKey.empty()) remove(GetDataPath(g_strTabInfoKey));
    return isGone;
}
