#pragma once

#include "platform/gdi/Region.h"

#include <functional>

struct VisibleText {
    RECT rect; ///< The largest part of it that shows.
    std::u16string text;
};

/// The texts that can be read on one bitmap, for a script that operates the program. The drawing
/// calls keep it up to date: a text moves along with blits and goes when it is painted over.
class TextRecord {
public:
    /// Nothing is recorded, and nothing spent, until this is called.
    static void Enable();
    static bool IsEnabled();

    bool IsEmpty() const { return m_entries.empty(); }

    /// In the order in which they were drawn, so the topmost comes last. Slivers are left out.
    std::vector<VisibleText> GetVisible() const;

    /// Notes a text that takes up `box` and shows within `clip`.
    void Add(std::u16string_view text, const RECT& box, const Region& clip);

    /// Takes over what shows of another record within `area` once it is moved by `shift`.
    void AddFrom(const TextRecord& source, POINT shift, const Region& area);

    void Cover(const Region& area);

    /// Covers `area` with a picture that has holes. Each text is judged at the middle of its overlap.
    void Cover(const Region& area, const std::function<bool(POINT)>& isOpaqueAt);

private:
    struct Entry {
        std::u16string text;
        RECT box;
        Region visible;
    };

    std::vector<Entry> m_entries;
};
