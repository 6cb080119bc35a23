#pragma once

#include <optional>
#include <string>

/// Stores the picture that device.ini names as a new photograph and gives its path on the device.
/// Nothing when the device has no camera.
std::optional<std::u16string> TakePicture();
