#include "platform/kernel/Resources.h"

#include "platform/kernel/CodePage.h"
#include "platform/kernel/EmbeddedFiles.h"
#include "platform/kernel/FileSystem.h"

namespace {

bool BelongsInSkinFolder(std::string_view name)
{
    return name.starts_with("skin") || name.starts_with("splash/");
}

} // namespace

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
    const std::u16string folder = std::u16string(kAppDirectory) + u"Skin\\";
    if (FileExists(folder)) return true;
    if (!CreateParentDirectories(folder)) return false;

    return std::ranges::all_of(EmbeddedFiles(), [&](const EmbeddedFile& file) {
        if (!BelongsInSkinFolder(file.name)) return true;
        return ReplaceFile(folder + Utf8ToWide(file.name.substr(file.name.find('/') + 1)), file.content);
    });
}
