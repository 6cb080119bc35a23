#include "platform/phone/Camera.h"

#include "platform/kernel/DeviceConfig.h"
#include "platform/kernel/FileSystem.h"
#include "platform/kernel/FormatArgument.h"
#include "platform/kernel/HostFiles.h"

namespace {

constexpr std::u16string_view kPicturesFolder = u"\\My Documents\\My Pictures\\";

std::u16string NextPicturePath(const std::string& extension)
{
    for (int number = 1;; ++number) {
        std::u16string path = FormatArguments(u"%sIMG%04d%s", {kPicturesFolder, number, extension});
        if (!FileExists(path)) return path;
    }
}

} // namespace

std::optional<std::u16string> TakePicture()
{
    const std::optional<std::string> configured = DeviceConfig::Get().GetSection("camera").GetText("picture");
    if (!configured) return std::nullopt;
    const std::filesystem::path source = DeviceConfig::Get().Root() / *configured;

    CreateParentDirectories(kPicturesFolder);
    std::u16string path = NextPicturePath(source.extension());
    const auto target = ToHostPath(path);
    std::error_code error;
    if (!target || !std::filesystem::copy_file(source, *target, error)) return std::nullopt;
    return path;
}
