#pragma once

#include "platform/Types.h"
#include "platform/kernel/Descriptor.h"
#include "platform/kernel/DeviceConfig.h"
#include "support/TestDevice.h"

#include <gtest/gtest.h>

/// Runs tarno-drive as a child and works it. Texts are UTF-8, points are on the screen. A command that
/// fails says why, and what the screen showed:
///
///     ASSERT_TRUE(drive.Key("soft1"));
///     ASSERT_TRUE(drive.Click("书签"));
class Drive {
public:
    struct Text {
        RECT rect;
        std::string text;
    };

    /// The root may already hold a device.ini and the files of an earlier run.
    explicit Drive(const std::filesystem::path& root, DeviceKind kind = DeviceKind::Touch);

    /// Fails the test unless the program ends with 0, or Exit has been called.
    ~Drive();

    /// Any line of the protocol.
    testing::AssertionResult Send(std::string_view line);

    /// One name, or several with spaces between them.
    testing::AssertionResult Key(std::string_view names);
    testing::AssertionResult Type(std::string_view text) { return Send("type " + std::string(text)); }
    testing::AssertionResult Wait(std::string_view text) { return Send("wait " + std::string(text)); }
    testing::AssertionResult Click(std::string_view text) { return Send("click " + std::string(text)); }
    testing::AssertionResult Tap(POINT point);
    testing::AssertionResult Hold(POINT point);
    testing::AssertionResult Drag(POINT from, POINT to, int milliseconds);
    testing::AssertionResult Command(int id) { return Send("command " + std::to_string(id)); }
    testing::AssertionResult Rotate() { return Send("rotate"); }
    testing::AssertionResult Shot(const std::filesystem::path& file) { return Send("shot " + file.string()); }

    /// From top to bottom.
    std::vector<Text> Texts();

    /// The highest text that contains `text` right now.
    std::optional<Text> Find(std::string_view text);
    bool Shows(std::string_view text) { return Find(text).has_value(); }

    void Signal(int signal) const;

    /// Ends the input, which closes the main window, and waits for the exit code: -1 after a crash.
    int Exit();

    /// Waits for a program that is ending by itself.
    int WaitForExit();

private:
    /// The lines of the answer, its verdict last. Empty when the program has ended.
    std::vector<std::string> Ask(std::string_view line);
    std::optional<std::string> ReadLine();

    Descriptor m_socket;
    std::string m_received;
    pid_t m_child = 0;
};
