#pragma once

#include "browser/loading/PackageFeeder.h"
#include "platform/gdi/Font.h"
#include "platform/kernel/Thread.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

/// Reads the start page while the program starts, from the copy that the device kept of it. Which page the
/// start page is only the network can say, and the first view reads the copy once it has; until then, the
/// last one is the best guess, and a wrong guess costs nothing but this thread's time. The package of the tab
/// that it opens on is unpacked for that view, and the glyphs of its first screen are rendered for the first
/// paint.
///
/// Begin, End and Take belong to the UI thread.
class StartPageReadAhead {
public:
    /// In the font of the page's text, and with its pictures when the view would decode them.
    static void Begin(HFONT font, bool withPictures);
    /// Stops at the next few glyphs.
    static void End();

    /// The parts of the saved package at `path`, if it was read ahead with the same bytes and in the same
    /// way. Waits for the unpacking of that package, never for another's nor for the glyphs. Only once: the
    /// parts go to the first tab that asks. The start page's own list, read before its tab and never ahead,
    /// leaves them to the tab.
    static std::optional<PackageParts> Take(std::u16string_view path, ByteView file, bool withPictures);
    /// Take without the wait, for a package that takes long to unpack: one that is still being unpacked is
    /// given up.
    static std::optional<PackageParts> TakeIfReady(std::u16string_view path, ByteView file,
                                                   bool withPictures);

    /// About `length` characters of the saved start page as it opens: its own texts and those of the tab that
    /// it selects. Empty when the device has no such copy.
    static std::u16string ReadSavedText(size_t length);

private:
    struct Unpacked {
        std::u16string path;
        Bytes file;
        bool withPictures = false;
        PackageParts parts;
    };

    StartPageReadAhead(HFONT font, bool withPictures);
    static std::optional<PackageParts> Take(std::u16string_view path, ByteView file, bool withPictures,
                                            bool waits);
    void Run(HFONT font, bool withPictures);
    /// The saved package that is about to be unpacked.
    void Aim(std::u16string_view path);
    void Publish(std::optional<Unpacked> unpacked);

    std::mutex m_lock;
    std::condition_variable m_published;
    bool m_isPublished = false;
    std::optional<std::u16string> m_aim;
    std::optional<Unpacked> m_unpacked;
    Thread m_thread;
};
