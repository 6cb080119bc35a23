#include "platform/window/Gesture.h"

#include "platform/display/Display.h"
#include "platform/window/core/Desktop.h"

bool SHRecognizeGesture()
{
    Desktop& desktop = Desktop::Get();
    Display* display = desktop.GetDisplay();
    std::optional<POINT>& restsAt = desktop.hands.penRestsAt;
    if (!display || !restsAt) return false;

    const uint32_t start = GetTickCount();
    for (Milliseconds held{0}; held < kHoldTime; held = Milliseconds(GetTickCount() - start)) {
        display->Wait(kHoldTime - held);
        if (!restsAt) return false;
    }
    restsAt.reset();
    return true;
}
