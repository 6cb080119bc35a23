#include "platform/window/Gesture.h"

#include "platform/window/Message.h"
#include "platform/window/core/Desktop.h"

bool SHRecognizeGesture()
{
    Desktop& desktop = Desktop::Get();
    const Desktop::Hands& hands = desktop.hands;
    if (!desktop.GetDisplay() || !hands.penRestsAt) return false;

    // Paints, ticks and what other threads send go on while the pen rests; its own input waits for the
    // answer. The press watched is the one that rests now: a quick second tap is no hold.
    const uint32_t press = hands.presses;
    const auto rests = [&] { return hands.penRestsAt && hands.presses == press; };
    const uint32_t start = GetTickCount();
    for (Milliseconds held{0}; held < kHoldTime; held = Milliseconds(GetTickCount() - start)) {
        MSG message;
        if (!GetMessageLeavingInput(message, kHoldTime - held)) return false;
        DispatchMessage(message);
        if (!rests()) return false;
    }
    desktop.hands.penRestsAt.reset();
    return true;
}
