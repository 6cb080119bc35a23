#include "ui/FontMgr.h"

#include "foundation/GlobalStrings.h"
#include "foundation/Options.h"
#include "foundation/Scale.h"

#include <mutex>

namespace {

// In units, beyond the system font's height.
constexpr int kInterfaceGrowth = 2;
constexpr int kKeypadContentGrowth = 2;
constexpr int kTouchContentGrowth = 3;

// In units, between the content size and its small and large variants.
constexpr int kInitialSizeStep = 3;
constexpr int kSizeStepAfterReset = 2;

std::mutex g_instanceLock;
std::unique_ptr<ZQCFontMgr> g_instance;
HFONT g_baseFont = nullptr;

int SizeIndex(int sizeCode)
{
    switch (sizeCode) {
    case kFontContent: return 0;
    case kFontLarge: return 1;
    case kFontSmall: return 2;
    default: return 3;
    }
}

} // namespace

void ZQCFontMgr::SetBaseFont(HFONT font)
{
    const std::scoped_lock lock(g_instanceLock);
    g_baseFont = font;
}

ZQCFontMgr& ZQCFontMgr::GetInstance()
{
    const std::scoped_lock lock(g_instanceLock);
    if (!g_instance)
        g_instance =
            std::make_unique<ZQCFontMgr>((g_baseFont ? g_baseFont : GetSystemFont())->GetDescription());
    return *g_instance;
}

void ZQCFontMgr::DestroyInstance()
{
    const std::scoped_lock lock(g_instanceLock);
    g_instance.reset();
}

ZQCFontMgr::ZQCFontMgr(const FontDescription& base)
{
    MakeFonts(kFontInterface, {.height = base.height + Scale(kInterfaceGrowth), .quality = base.quality});

    ZQCOptions& options = ZQCOptions::GetInstance();
    const int defaultSize = base.height + Scale(IsSmartPhone() ? kKeypadContentGrowth : kTouchContentGrowth);
    options.m_nDefaultFontSize = defaultSize;
    if (options.m_nFontSize == 0) options.m_nFontSize = defaultSize;
    MakeContentFonts(Scale(kInitialSizeStep));
}

ZQCFontEntry ZQCFontMgr::GetFont(int sizeCode, int style) const
{
    return m_entries[SizeIndex(sizeCode)][style >= 0 && style < kStyleCount ? style : kFontPlain];
}

int ZQCFontMgr::GetTextExtent(int sizeCode, int style, std::u16string_view text) const
{
    return GetFont(sizeCode, style)->GetWidth(text);
}

void ZQCFontMgr::ResetFont(int sizeCode)
{
    if (sizeCode == kFontContent) MakeContentFonts(Scale(kSizeStepAfterReset));
}

void ZQCFontMgr::MakeFonts(int sizeCode, const FontDescription& plain)
{
    for (int style = 0; style < kStyleCount; ++style) {
        FontDescription font = plain;
        font.bold = plain.bold || (style & kFontBold);
        font.underline = style & kFontUnderline;
        m_entries[SizeIndex(sizeCode)][style] = Font::Get(font);
    }
}

void ZQCFontMgr::MakeContentFonts(int sizeStep)
{
    const ZQCOptions& options = ZQCOptions::GetInstance();
    const auto ofHeight = [&](int height) {
        return FontDescription{.height = height,
                               .bold = options.m_bFontBold,
                               .quality =
                                   options.m_bClearType ? FontQuality::ClearType : FontQuality::Default};
    };

    // The size comes from a file that may hold anything.
    const int size = std::clamp(options.m_nFontSize.load(), 1, Font::kMaxHeight);
    MakeFonts(kFontContent, ofHeight(size));
    MakeFonts(kFontLarge, ofHeight(size + sizeStep));
    MakeFonts(kFontSmall, ofHeight(size - sizeStep));
}
