#pragma once

#include "platform/Types.h"
#include "platform/kernel/Thread.h"

#include <optional>

class Bitmap;

/// What the window system needs of its host: somewhere to show the screen, and the user's input, which
/// a display hands to the calls of window/Input.h. All but Wake is called on the UI thread.
class Display {
public:
    virtual ~Display() = default;

    /// The screen has changed, and after a turn so has its size. It stays valid until the next call.
    virtual void Present(const Bitmap& screen) = 0;

    /// Queues the input that has arrived, without waiting.
    virtual void PollInput() = 0;

    /// The program has nothing to do. Returns on input, on Wake, after the time-out, or earlier.
    virtual void Wait(std::optional<Milliseconds> timeout) = 0;

    /// Ends the running Wait, or else the next one. Any thread.
    virtual void Wake() = 0;

    virtual std::u16string GetClipboardText() = 0;
    virtual void SetClipboardText(std::u16string_view text) = 0;

    /// Where text is being typed, on the screen.
    virtual void SetTextInputRect(const RECT&) {}
    virtual void ShowBusy(bool) {}
    virtual void Raise() {}
};
