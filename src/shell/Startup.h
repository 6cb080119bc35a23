#pragma once

/// The program: opens the main window, runs the message loop and returns the exit code.
int WinMain();
