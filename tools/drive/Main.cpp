// The real program on a display in memory, worked through its standard input. README.md has the commands.

#include "Driver.h"
#include "platform/system/Device.h"
#include "shell/Startup.h"

int main()
{
    return BootDevice([] {
        Driver driver;
        return WinMain(kPagesAtExit);
    });
}
