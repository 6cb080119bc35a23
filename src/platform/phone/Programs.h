#pragma once

// Work that is handed to other programs, named in the [programs] section of device.ini. A program
// gets its arguments as a vector, never through a shell, and nobody waits for it. Each call fails
// when no program is named or it cannot be started.

#include <cstdint>
#include <string_view>

/// Refuses a number with anything but digits and the signs of a dial string.
bool PlaceCall(std::u16string_view number);

/// Empty texts are left out.
bool ComposeTextMessage(std::u16string_view to, std::u16string_view subject, std::u16string_view body);

/// The installer is asked to delete the package afterwards.
bool StartInstaller(std::u16string_view packagePath);

bool ReportConnectionError(uint32_t status);

/// Opens a file of the device with the host's program for its type; xdg-open unless another is named.
bool OpenWithRegisteredProgram(std::u16string_view path);
