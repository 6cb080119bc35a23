#pragma once

#include "shell/WindowMgr.h"

/// The program: opens the main window, runs the message loop and returns the exit code.
int WinMain(PageMemory pagesAtExit = PageMemory::Free);

/// Saves the stores while the main window can still show a prompt, and tells the user, waiting for the
/// answer, when anything could not be kept. Due when the user closes the main window, by its close button
/// or by leaving the program from a menu.
void SaveStoresBeforeExit();

/// Ends every service in the order in which they use each other. The stores save themselves as they go.
/// `pages` is for a process that ends right after.
void ExitInstance(PageMemory pages = PageMemory::Free);

/// Moves the portal's addresses to the servers that Setting.ini names as TEMP_IP and TEMPSVR_IP.
void ApplyServerOverrides();
