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
    constexpr std::string_view kSkinPrefix = "Skin/";
    const std::u16string folder = std::u16string(kAppDirectory).append(u"Skin");
    if (FileExists(folder)) return true;

    // The folder gets its name last, or a start that is cut short would leave it incomplete for good.
    const std::u16string draft = folder + u".new\\";
    const auto install = [&](const EmbeddedFile& file) {
        return !file.name.starts_with(kSkinPrefix) ||
               ReplaceFile(draft + Utf8ToWide(file.name.substr(kSkinPrefix.size())), file.content);
    };
    return CreateParentDirectories(draft) && std::ranges::all_of(EmbeddedFiles(), install) &&
           MoveFile(draft, folder);
}
