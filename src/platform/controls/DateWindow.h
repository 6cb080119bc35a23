#pragma once

#include "platform/window/WindowObject.h"

#include <chrono>

using Date = std::chrono::year_month_day;

/// A window in which a date is chosen. It starts with today's, and always holds one that exists.
class DateWindow : public WindowObject {
public:
    explicit DateWindow(HWND window);

    Date GetDate() const { return m_date; }
    /// A day beyond the month's end means its last one. A date outside the years 1 to 9999 is ignored.
    void SetDate(Date date);

protected:
    /// With leading zeros up to `digits`.
    static std::u16string ToText(int number, int digits = 1);

private:
    Date m_date;
};
