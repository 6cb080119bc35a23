#pragma once

#include "platform/controls/DateWindow.h"

inline constexpr std::u16string_view kMonthCalendarClass = u"SysMonthCal32";

/// The month of the chosen date, with arrows to the neighbouring months and years. The arrow keys move by a
/// day or a week, and the pen chooses the day on which it is lifted.
class MonthCalendar : public DateWindow {
public:
    using DateWindow::DateWindow;

    /// The size that the window needs.
    static SIZE GetMinSize();

    /// Whether a day, of whatever month, lies at a point of the window.
    static bool IsDayAt(POINT point);

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::chrono::sys_days GetFirstShownDay() const;
    void OnKeyDown(WPARAM key);
    void OnPenDown(POINT point);
    void OnPenUp(POINT point);
    void Paint() const;
    void PaintTitle(HDC hdc) const;
    void PaintDays(HDC hdc) const;
};
