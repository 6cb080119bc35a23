#pragma once

#include "platform/Types.h"

/// A line of a ZQCTextHolder; valid until the holder's text changes.
using ZQCTextLine = std::u16string_view;

/// A text and the lines into which it was last broken.
class ZQCTextHolder {
public:
    explicit ZQCTextHolder(std::u16string_view text = {}) : m_text(text) {}
    ZQCTextHolder(const ZQCTextHolder&) = delete;
    ZQCTextHolder& operator=(const ZQCTextHolder&) = delete;

    const std::u16string& GetText() const { return m_text; }
    const std::vector<ZQCTextLine>& GetLines() const { return m_vecLines; }

    void SetText(std::u16string_view text);
    /// Forgets the lines and keeps the text.
    void Clear() { m_vecLines.clear(); }

    /// Breaks the text anew, between any two characters, in the font selected in `hdc`. It stops at a
    /// character that is wider than `width`.
    void WrapTextLines(HDC hdc, int width);

private:
    std::u16string m_text;
    std::vector<ZQCTextLine> m_vecLines;
};
