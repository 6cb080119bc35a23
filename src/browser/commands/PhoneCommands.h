#pragma once

// What a page may have the phone do.

#include <string_view>

/// Asks the user first. True when the call was placed.
bool DialNumber(std::u16string_view number);

/// Opens the messaging program with the texts, unless all are empty. False when it could not be started.
bool SendSms(std::u16string_view to, std::u16string_view subject, std::u16string_view body);
