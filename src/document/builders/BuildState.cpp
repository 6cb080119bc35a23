#include "document/builders/BuildState.h"

#include "foundation/Text.h"
#include "platform/kernel/CodePage.h"

#include <algorithm>
#include <charconv>

std::optional<Milliseconds> CardTimer::GetDelay() const
{
    constexpr float kMillisecondsPerTenth = 100;
    constexpr std::chrono::duration<float, std::milli> kLongest = std::chrono::hours(24);

    const std::string text = WideToUtf8(Trimmed(m_strTimerValue));
    float tenths = 0;
    std::from_chars(text.data(), text.data() + text.size(), tenths);
    if (!(tenths > 0)) return std::nullopt;
    return Milliseconds(static_cast<int>(std::min(tenths * kMillisecondsPerTenth, kLongest.count())));
}
