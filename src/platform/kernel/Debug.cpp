#include "platform/kernel/Debug.h"

#include <cstdio>
#include <cstdlib>

bool IsDebugOutputEnabled()
{
    static const bool enabled = [] {
        const char* setting = std::getenv("TARNO_DEBUG");
        return setting && std::string_view(setting) == "1";
    }();
    return enabled;
}

void OutputDebugString(std::string_view text)
{
    if (IsDebugOutputEnabled()) std::fwrite(text.data(), 1, text.size(), stderr);
}
