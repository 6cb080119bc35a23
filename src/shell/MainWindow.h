#pragma once

/// Creates and shows the one top-level window. Its creation starts every service and opens the first
/// browser window; its end ends the message loop.
bool InitInstance();
