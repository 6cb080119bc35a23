#pragma once

/// Marks the span in which the platform's components (XML documents, picture decoding) are in use.
/// They need no starting on this device, so only the debugger hears of it.
class CComBase {
public:
    CComBase() { Initialize(); }

    static void Initialize();
    static void Deinitiate();
};
