#include "support/TestDevice.h"

#include "foundation/DeviceInfo.h"
#include "foundation/files/StoreWriter.h"
#include "net/ConnMgr.h"
#include "net/Traffic.h"
#include "net/cookies/CookieMgr.h"

#include <fstream>
#include <sstream>

namespace {

void WriteHostFile(const std::filesystem::path& path, std::string_view content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

/// What the process keeps for all requests starts again, as in a new run of the program: no traffic yet, and
/// no data connection, chosen destination or proxy, and no cookie that the file has yet to take.
void StartNewRun()
{
    for (std::atomic<uint64_t>* count : {&g_ullSentBytes, &g_ullRecvBytes, &g_ullBookedSent, &g_ullBookedRecv,
                                         &g_ullTodaySent, &g_ullTodayRecv, &g_ullMonthSent, &g_ullMonthRecv})
        *count = 0;
    GUID none{};
    g_ConnMgr.SetDestination(none, VerifyDestination::No);
    g_ConnMgr.Release();
    ZQCCookieMgr::GetInstance().StartNewRun();
}

} // namespace

TestDevice::TestDevice(DeviceKind kind, std::string_view deviceIni)
{
    if (!deviceIni.empty()) WriteHostFile(Root() / "device.ini", deviceIni);
    if (const auto problem = DeviceConfig::Load(Root(), kind)) throw std::runtime_error(*problem);
    InitDeviceInfo();
    StartNewRun();
}

TestDevice::~TestDevice()
{
    StoreWriter::Get().Finish();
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
    StoreWriter::Get().Finish();
    std::ostringstream content;
    content << std::ifstream(AppPath(name), std::ios::binary).rdbuf();
    return content.str();
}
