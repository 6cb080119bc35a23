#pragma once

#include <functional>
#include <optional>
#include <string>

class Display;

/// Readies the device as the environment describes it, runs the program and returns its exit code.
/// What stands in the way is told in one line on the error stream. When a copy is running on the same
/// root already, that one is raised instead. `openDisplay` runs just before the program, and gives that line
/// when it fails.
int BootDevice(const std::function<int()>& program,
               const std::function<std::optional<std::string>()>& openDisplay = {});

/// The window system, running on a display with the system's own windows in place, for as long as this
/// exists. The thread that makes it is the UI thread. The windows that are left go with it.
class WindowSession {
public:
    explicit WindowSession(Display& display);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;
};
