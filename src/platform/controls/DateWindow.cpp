/*
 * Keeps one date for its derived controls and lets SetDate alone change it after construction, so
 * that each accepted change is checked and repainted.
 */
#include "platform/controls/DateWindow.h"

#include <ctime>

namespace {

using namespace std::chrono;

constexpr year kFirstYear{1};
constexpr year kLastYear{9999};

Date Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Adding the offset from UTC before rounding down to days gives the local date, not that of
    // UTC.
    return floor<days>(system_clock::from_time_t(now + local.tm_gmtoff));
}

} // namespace

DateWindow::DateWindow(HWND window) : WindowObject(window), m_date(Today()) {}

void DateWindow::SetDate(Date date)
{
    // A month or a day of 0 is ignored too.
    if (date.year() < kFirstYear || date.year() > kLastYear || !date.month().ok() || date.day() < 1d) return;
    m_date = date.ok() ? date : Date(date.year() / date.month() / last);
    InvalidateRect(Handle());
}

std::u16string DateWindow::ToText(int number, int digits)
{
    const std::string text = std::to_string(number);
    return std::u16string(std::max(digits - Count(text), 0), u'0').append(text.begin(), text.end());
}
