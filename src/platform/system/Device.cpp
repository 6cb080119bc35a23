#include "platform/system/Device.h"

#include "platform/controls/DateEntry.h"
#include "platform/controls/EditControl.h"
#include "platform/controls/MonthCalendar.h"
#include "platform/gdi/Font.h"
#include "platform/kernel/DeviceConfig.h"
#include "platform/kernel/Resources.h"
#include "platform/kernel/SingleInstance.h"
#include "platform/system/InputPanel.h"
#include "platform/system/Screen.h"
#include "platform/system/ShutdownSignals.h"
#include "platform/system/TaskBar.h"
#include "platform/window/Input.h"
#include "platform/window/core/Desktop.h"

#include <iostream>

namespace {

constexpr int kBadConfiguration = 2;

} // namespace

int ReportBootFailure(std::string_view reason, int exitCode)
{
    std::cerr << "tarno: " << reason << '\n';
    return exitCode;
}

int BootDevice(const std::function<int()>& program)
{
    if (const auto error = DeviceConfig::LoadFromEnvironment())
        return ReportBootFailure(*error, kBadConfiguration);

    const SingleInstance instance(QueueRaise);
    if (!instance.IsFirst()) return EXIT_SUCCESS;

    const ShutdownSignals signals(QueueClose);
    if (const auto error = CheckFonts()) return ReportBootFailure(*error);
    if (!InstallShippedFiles())
        return ReportBootFailure("cannot write to " + DeviceConfig::Get().Root().string());
    return program();
}

WindowSession::WindowSession(Display& display)
{
    Desktop::Get().Attach(display);
    RegisterClass<EditControl>(kEditClass);
    RegisterClass<DateEntry>(kDateEntryClass);
    RegisterClass<MonthCalendar>(kMonthCalendarClass);
    TaskBar::Create();
}

WindowSession::~WindowSession()
{
    Desktop::Get().Detach();
    SipShowIM(false);
    if (IsScreenRotated()) RotateScreen();
}
