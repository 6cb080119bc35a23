#pragma once

#include "platform/gdi/Font.h"

#include <array>
#include <atomic>

// Size codes. Any other number means the interface's size too.
inline constexpr int kFontInterface = 1;
inline constexpr int kFontSmall = 64;
inline constexpr int kFontContent = 128;
inline constexpr int kFontLarge = 192;

// Styles. Bold and underline can be combined; any other number means plain.
inline constexpr int kFontPlain = 0;
inline constexpr int kFontBold = 1;
inline constexpr int kFontUnderline = 2;

/// The font of one size code and style. It remembers the widths that it has measured.
using ZQCFontEntry = HFONT;

/// The sixteen fonts that objects name by a size code and a style. The content sizes follow the
/// user's settings, the interface's size the system font. Safe from any thread.
class ZQCFontMgr {
public:
    /// The font that the next manager derives its own from; the system font until this is called.
    static void SetBaseFont(HFONT font);

    /// Made on first use, which also writes the default content size into the options.
    static ZQCFontMgr& GetInstance();

    /// No other thread may be using the manager. The fonts that it gave out stay valid.
    static void DestroyInstance();

    explicit ZQCFontMgr(const FontDescription& base);

    ZQCFontEntry GetFont(int sizeCode, int style = kFontPlain) const;

    /// The width of a text. Font::GetPositions gives the width after each character.
    int GetTextExtent(int sizeCode, int style, std::u16string_view text) const;

    /// Makes the content fonts anew from the options. Only kFontContent does anything.
    void ResetFont(int sizeCode);

private:
    static constexpr int kSizeCount = 4;
    static constexpr int kStyleCount = 4;

    void MakeFonts(int sizeCode, const FontDescription& plain);
    void MakeContentFonts(int sizeStep);

    std::array<std::array<std::atomic<ZQCFontEntry>, kStyleCount>, kSizeCount> m_entries{};
};
