/*
 * Takes choices and texts off the front of a fuzz input, and aborts the process when a promise is
 * broken.
 */
#include "fuzz/Targets.h"

#include <iostream>

size_t TakeChoice(ByteView& input, size_t count)
{
    if (input.empty()) return 0;
    // A byte below '0' wraps round: '/' gives 255, and 255 % 2 is 1.
    const auto choice = static_cast<uint8_t>(std::to_integer<int>(input.front()) - '0');
    input = input.subspan(1);
    return choice % count;
}

std::string_view TakeUntil(ByteView& input, std::string_view separator)
{
    const std::string_view text = AsText(input).substr(0, AsText(input).find(separator));
    input = input.subspan(std::min(text.size() + separator.size(), input.size()));
    return text;
}

void Require(bool promise, std::string_view what)
{
    if (promise) return;
    std::cerr << "Broken promise: " << what << '\n';
    std::abort();
}
