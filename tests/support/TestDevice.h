#pragma once

#include "platform/kernel/DeviceConfig.h"
#include "support/Folders.h"

#include <ostream>
#include <string>

/// As TARNO_DEVICE has it.
std::string NameOf(DeviceKind kind);

/// Names the device in the name of a test.
inline void PrintTo(DeviceKind kind, std::ostream* out)
{
    *out << NameOf(kind);
}

/// A device of the test's own: a temporary root with the application's Data folder, the given
/// device.ini, the identity and global strings that start-up would give it, and a network that has
/// carried nothing yet.
class TestDevice {
public:
    /// Throws when the configuration is refused.
    explicit TestDevice(DeviceKind kind = DeviceKind::Touch, std::string_view deviceIni = {});
    /// Once what the program saves in passing is written.
    ~TestDevice();
    TestDevice(const TestDevice&) = delete;
    TestDevice& operator=(const TestDevice&) = delete;

    const std::filesystem::path& Root() const { return m_root.Path(); }

    /// Where a file of the application directory ("Data/Setting.ini") lies on the host.
    std::filesystem::path AppPath(std::string_view name) const;

    /// Creates the file's folders too.
    void WriteAppFile(std::string_view name, std::string_view content) const;

    /// Empty for a missing file. What the program saves in passing is written first.
    std::string ReadAppFile(std::string_view name) const;

private:
    TemporaryFolder m_root;
};
