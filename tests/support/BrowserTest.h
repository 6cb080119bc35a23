#pragma once

#include "support/Drive.h"
#include "support/Portal.h"

/// The real program on a device of its own, with the stand-in portal as its servers. A test prepares the
/// device and then starts the program, as often as it likes.
class BrowserTest : public testing::Test {
protected:
    explicit BrowserTest(DeviceKind kind = DeviceKind::Touch);

    /// Adds lines to device.ini.
    void Configure(std::string_view lines) const;
    /// `name` is relative to the root.
    void Write(const std::filesystem::path& name, std::string_view content) const;
    /// Empty for a missing file.
    std::string Read(const std::filesystem::path& name) const;

    /// Ends the run that is going on, if any, and begins the next.
    void Launch();
    /// Launch, and waits until the start page has taken the place of the splash.
    testing::AssertionResult Start();

    /// Types the address of one of the portal's sample pages, and waits for a text of that page.
    testing::AssertionResult OpenSample(std::string_view name, std::string_view text);
    /// Taps one text after the other.
    testing::AssertionResult Click(std::initializer_list<std::string_view> texts);
    /// Whether all are on the screen right now.
    testing::AssertionResult Shows(std::initializer_list<std::string_view> texts);
    /// For what the screen does not show. Gives up after ten seconds.
    static bool Eventually(const std::function<bool()>& condition);

    bool HasKeypad() const { return m_kind == DeviceKind::Phone; }

    static inline const std::filesystem::path kAppFolder = "Program Files/Tarno";

    Portal portal;
    TemporaryFolder root;
    std::optional<Drive> drive;

private:
    const DeviceKind m_kind;
};

/// Runs each of its tests on the devices that it is instantiated with.
class BrowserTestOnDevices : public testing::WithParamInterface<DeviceKind>, public BrowserTest {
protected:
    BrowserTestOnDevices() : BrowserTest(GetParam()) {}
};
