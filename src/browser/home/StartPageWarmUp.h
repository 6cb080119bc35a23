#pragma once

#include "platform/gdi/Font.h"
#include "platform/kernel/Thread.h"

#include <string>

/// Renders the glyphs of the start page's first screen while the program starts, so that its first paint
/// finds them. Which page that is only the network can say. Until it does, the start page that the device
/// kept from the last run is the best guess, and a wrong one costs nothing but this thread's time.
class StartPageWarmUp {
public:
    /// In the font of the page's text. Stops at the next few glyphs when it goes.
    explicit StartPageWarmUp(HFONT font);

    /// About `length` characters of the saved start page as it opens: its own texts and those of the tab
    /// that it selects. Empty when the device has no such copy.
    static std::u16string ReadSavedText(size_t length);

private:
    Thread m_thread;
};
