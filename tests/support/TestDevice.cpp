#include "support/TestDevice.h"

#include "foundation/DeviceInfo.h"

#include <fstream>
#include <sstream>

namespace {

void WriteHostFile(const std::filesystem::path& path, std::string_view content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

} // namespace

TestDevice::TestDevice(DeviceKind kind, std::string_view deviceIni)
{
    if (!deviceIni.empty()) WriteHostFile(Root() / "device.ini", deviceIni);
    if (const auto problem = DeviceConfig::Load(Root(), kind)) throw std::runtime_error(*problem);
    InitDeviceInfo();
}

std::filesystem::path TestDevice::AppPath(std::string_view name) const
{
    return Root() / "Program Files/Tarno" / name;
}

void TestDevice::WriteAppFile(std::string_view name, std::string_view content) const
{
    WriteHostFile(AppPath(name), content);
}

std::string TestDevice::ReadAppFile(std::string_view name) const
{
    std::ostringstream content;
    content << std::ifstream(AppPath(name), std::ios::binary).rdbuf();
    return content.str();
}
