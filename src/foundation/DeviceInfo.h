#pragma once

#include <string>

/// The first step of start-up, once the device's configuration is loaded: creates the Data folder and
/// sets the portal's addresses, g_strFrom, g_strUserAgent, g_strPlatform and g_bOsV5.
void InitDeviceInfo();

/// The model's name.
std::u16string GetOemInfo();

enum class IdOrder { Forward, Reversed };

/// The cellular line's serial number, else 17 digits of the kernel's identifier; without blanks.
std::u16string GetDeviceId(IdOrder order);
