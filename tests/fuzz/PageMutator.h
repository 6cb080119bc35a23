#pragma once

#include "document/compiled/PageElement.h"

#include <random>

/// Changes a compiled page as a tree. A change to its bytes nearly always breaks a length, and such a page
/// never gets as far as the builder.
class PageMutator {
public:
    explicit PageMutator(unsigned seed) : m_random(seed) {}

    /// Nothing unless the page is sound.
    std::optional<Bytes> Mutate(ByteView page);

private:
    ZQCPageElement Mutate(const ZQCPageElement& parent);
    ZQCPageElement MakeElement();
    void AddAttr(ZQCPageElement& element);
    std::u16string MakeText();
    int Below(size_t limit) { return static_cast<int>(m_random() % limit); }

    std::mt19937 m_random;
};
