#pragma once

/// The program: opens the main window, runs the message loop and returns the exit code.
int WinMain();

/// Moves the portal's addresses to the servers that Setting.ini names as TEMP_IP and TEMPSVR_IP.
void ApplyServerOverrides();
