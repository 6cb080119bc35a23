#pragma once

#include "platform/controls/DateWindow.h"

inline constexpr std::u16string_view kDateEntryClass = u"SysDateTimePick32";

/// A date on one line, for a keypad: Left and Right go to the year, the month or the day, and digits
/// overwrite it. A part that can take no further digit hands on to the next.
class DateEntry : public DateWindow {
public:
    using DateWindow::DateWindow;

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void GoToPart(int part);
    void TypeDigit(int digit);
    void Paint() const;

    int m_part = 0;
    int m_typedValue = 0;
    int m_typedDigits = 0;
};
