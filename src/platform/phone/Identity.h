#pragma once

// What the device says about itself. The values come from device.ini or are invented once for each
// root. None is the host's own, for they are sent in addresses.

#include "platform/Types.h"

struct LineDevice {
    std::u16string name;
    std::u16string serialNumber;
};

/// "SmartPhone" for a keypad phone, else "PocketPC".
std::u16string_view GetPlatformType();

/// The model's name.
std::u16string GetOemText();

int GetOsMajorVersion();

/// The telephony lines.
std::vector<LineDevice> GetLineDevices();

/// The kernel's device identifier, header included.
Bytes GetDeviceIdRecord();
