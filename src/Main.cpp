#include "platform/display/SdlDisplay.h"
#include "platform/system/Device.h"
#include "shell/Startup.h"

namespace {

// A sanitizer checks for leaks as the process ends, so there every page is freed. Elsewhere the pages are
// left to the system, which takes their memory back far sooner.
#ifdef TARNO_SANITIZED
constexpr PageMemory kPagesAtExit = PageMemory::Free;
#else
constexpr PageMemory kPagesAtExit = PageMemory::LeaveToSystem;
#endif

} // namespace

int main()
{
    std::optional<SdlDisplay> display;
    const auto openDisplay = [&] { return display.emplace().GetError(); };
    const auto program = [&] {
        const WindowSession session(*display);
        return WinMain(kPagesAtExit);
    };
    return BootDevice(program, openDisplay);
}
