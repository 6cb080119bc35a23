#pragma once

#include "platform/Types.h"

#include <cstdint>

/// TARNO_TURNS=MS writes to the error stream each stretch longer than MS milliseconds in which the UI thread
/// took no message, as "turn START LENGTH MESSAGE WPARAM" with the message that it took last (after a nested
/// loop, that loop's last), and each input that waited longer than that in the queue, as "input START WAIT":
/// milliseconds of the monotonic clock, the message and its word in hexadecimal. Without it nothing is
/// measured.
class TurnLog {
public:
    static TurnLog& Get();

    /// The UI thread asks for its next message.
    void OnAsked() const
    {
        if (m_isOn) WriteTurn();
    }
    /// And has it.
    void OnTaken(UINT message, WPARAM wParam)
    {
        if (!m_isOn) return;
        m_taken = Now();
        m_message = message;
        m_wParam = wParam;
    }
    /// An input comes out of the queue. `time` is the tick count at which it came in.
    void OnInput(uint32_t time) const
    {
        if (m_isOn) WriteInput(time);
    }

private:
    TurnLog();

    static double Now();
    void WriteTurn() const;
    void WriteInput(uint32_t time) const;

    bool m_isOn = false;
    double m_threshold = 0;
    double m_taken = 0;
    UINT m_message = 0;
    WPARAM m_wParam = 0;
};
