#include "platform/kernel/Resources.h"

#include "platform/kernel/CodePage.h"
#include "platform/kernel/EmbeddedFiles.h"
#include "platform/kernel/FileSystem.h"

std::u16string_view LoadString(StringId id)
{
    switch (id) {
    case StringId::AppTitle:
    case StringId::WindowClass: return u"塔诺一下";
    case StringId::Ok: return u"OK";
    case StringId::Help: return u"HELP";
    }
    return {};
}

ByteView LoadResource(std::string_view name)
{
    const std::span<const EmbeddedFile> files = EmbeddedFiles();
    const auto file = std::ranges::find(files, name, &EmbeddedFile::name);
    return file == files.end() ? ByteView{} : file->content;
}

bool InstallShippedFiles()
{
    constexpr std::string_view kSkinFolder = "Skin/";
    const auto onDevice = [](std::string_view name) {
        return std::u16string(kAppDirectory) + Utf8ToWide(name);
    };
    if (FileExists(onDevice(kSkinFolder))) return true;
    if (!CreateParentDirectories(kAppDirectory) || !CreateDirectory(onDevice(kSkinFolder))) return false;

    return std::ranges::all_of(EmbeddedFiles(), [&](const EmbeddedFile& file) {
        return !file.name.starts_with(kSkinFolder) || ReplaceFile(onDevice(file.name), file.content);
    });
}
