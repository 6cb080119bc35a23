#include "platform/display/SdlDisplay.h"
#include "platform/system/Device.h"
#include "shell/Startup.h"

int main()
{
    return BootDevice([] {
        SdlDisplay display;
        if (const auto& error = display.GetError()) return ReportBootFailure(*error);

        const WindowSession session(display);
        return WinMain();
    });
}
