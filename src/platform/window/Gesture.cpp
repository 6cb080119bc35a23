#include "platform/window/Gesture.h"

#include "platform/window/Message.h"
#include "platform/window/core/Desktop.h"

bool SHRecognizeGesture()
{
    Desktop& desktop = Desktop::Get();
    const std::optional<POINT>& restsAt = desktop.hands.penRestsAt;
    if (!desktop.GetDisplay() || !restsAt) return false;

    // Paints, ticks and what other threads send go on while the pen rests; its own input waits for the
    // answer.
    const uint32_t start = GetTickCount();
    for (Milliseconds held{0}; held < kHoldTime; held = Milliseconds(GetTickCount() - start)) {
        MSG message;
        if (!GetMessageLeavingInput(message, kHoldTime - held)) return false;
        DispatchMessage(message);
        if (!restsAt) return false;
    }
    desktop.hands.penRestsAt.reset();
    return true;
}
