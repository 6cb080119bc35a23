/*
 * Starts the program through BootDevice, which gets one callback to open the SDL display and one
 * to run WinMain.
 */
#include "platform/display/SdlDisplay.h"
#include "platform/system/Device.h"
#include "shell/Startup.h"

int main()
{
    std::optional<SdlDisplay> display;
    const auto openDisplay = [&] { return display.emplace().GetError(); };
    // Dereferences the display, so openDisplay must have run first.
    const auto program = [&] {
        const WindowSession session(*display);
        return WinMain(kPagesAtExit);
    };
    return BootDevice(program, openDisplay);
}
