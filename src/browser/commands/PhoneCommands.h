#pragma once

// What a page may have the phone do.

#include <optional>
#include <string>
#include <string_view>

/// Asks the user first. True when the call was placed.
bool DialNumber(std::u16string_view number);

/// The number that a "tel:" address dials, without its parameters. Nothing for another address.
std::optional<std::u16string> ReadTelephoneLink(std::u16string_view address);
/// The number that a deck's go dials: of a "tel:" address, or of a "wtai://wp/mc;" one, as a deck's link
/// dials it. Nothing for another address.
std::optional<std::u16string> ReadDialAction(std::u16string_view address);

/// Opens the messaging program with the texts, unless all are empty. False when it could not be started.
bool SendSms(std::u16string_view to, std::u16string_view subject, std::u16string_view body);
