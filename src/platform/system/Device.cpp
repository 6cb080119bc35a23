/*
 * Brings the device up in a fixed order and puts the window system on a display. BootDevice loads
 * the configuration first, since the later steps depend on it, then claims the root, checks fonts
 * and files, opens the display and only then starts threads and runs the program. WindowSession
 * attaches the desktop before it registers the control classes and creates the task bar.
 */
#include "platform/system/Device.h"

#include "platform/controls/DateEntry.h"
#include "platform/controls/EditControl.h"
#include "platform/controls/MonthCalendar.h"
#include "platform/gdi/Typeface.h"
#include "platform/kernel/DeviceConfig.h"
#include "platform/kernel/Resources.h"
#include "platform/kernel/SingleInstance.h"
#include "platform/system/InputPanel.h"
#include "platform/system/Screen.h"
#include "platform/system/ShutdownSignals.h"
#include "platform/system/TaskBar.h"
#include "platform/window/Input.h"
#include "platform/window/core/Desktop.h"

#include <cstdlib>
#include <iostream>

namespace {

constexpr int kBadConfiguration = 2;

int ReportBootFailure(std::string_view reason, int exitCode = EXIT_FAILURE)
{
    std::cerr << "tarno: " << reason << '\n';
    return exitCode;
}

} // namespace

int BootDevice(const std::function<int()>& program,
               const std::function<std::optional<std::string>()>& openDisplay)
{
    if (const auto error = DeviceConfig::LoadFromEnvironment())
        return ReportBootFailure(*error, kBadConfiguration);

    SingleInstance instance;
    if (!instance.IsFirst()) return EXIT_SUCCESS;

    if (const auto error = CheckFonts()) return ReportBootFailure(*error);
    if (!InstallShippedFiles())
        return ReportBootFailure("cannot write to " + DeviceConfig::Get().Root().string());

    // Before there is a second thread. X11 reads its keyboard tables a character at a time, and from then on
    // the C library would take a lock for each.
    if (const auto error = openDisplay ? openDisplay() : std::nullopt) return ReportBootFailure(*error);

    // These locals live until the program has returned and then go in reverse order, so the signal
    // handling ends first and the claim on the root last.
    Thread fontWarmer;
    fontWarmer.Start(Typeface::WarmUp);
    const Typeface::Helpers glyphHelpers;
    instance.Listen(QueueRaise);
    const ShutdownSignals signals(QueueShutdown);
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
    // The panel's state and the rotation are not the session's own and would outlast it, so both
    // are put back.
    SipShowIM(false);
    if (IsScreenRotated()) RotateScreen();
}
