/*
 * Reads the saved start page and the saved page of its selected tab on a thread of its own, and
 * has the font's cache render the characters found there. The constructor starts the thread,
 * WarmUp asks ReadSavedText for about a screenful of text, and the distinct characters go to the
 * cache in batches, with a look for a stop request before each.
 */
#include "browser/home/StartPageWarmUp.h"

#include "browser/home/HomeTabList.h"
#include "browser/loading/PackageFeeder.h"
#include "document/compiled/PageElement.h"
#include "foundation/Files.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Md5.h"
#include "platform/gdi/GlyphCache.h"
#include "platform/system/Screen.h"

#include <algorithm>
#include <optional>

namespace {

/// So few at a time that a stop is never kept waiting.
constexpr size_t kGlyphsAtATime = 32;

std::optional<ZQCPageElement> ReadSavedPage(std::u16string_view address)
{
    const std::optional<Bytes> file = GetFileData(GetDataPath(Md5HexW(address)));
    // A missing file and a package without a first page end the same way, as no page.
    const SharedBytes page = file ? GetFirstPage(*file) : SharedBytes{};
    return page.bytes.empty() ? std::nullopt : ZQCPageElement::Parse(page.bytes);
}

const ZQCPageElement* FindTabData(const ZQCPageElement& element)
{
    // Searches depth first, the element itself included. The pointer leads into the caller's tree
    // and is valid only as long as that is.
    if (element.GetId() == ElementId::TabData) return &element;
    for (const ZQCPageElement& child : element.GetChildren()) {
        if (const ZQCPageElement* found = FindTabData(child)) return found;
    }
    return nullptr;
}

/// In the order of the page, until there is enough.
void AppendText(const ZQCPageElement& element, std::u16string& text, size_t length)
{
    if (text.size() >= length) return;
    // An element's text goes in whole, so the result may run over: with 90 of 100 characters
    // there, a text of 30 makes 120, and ReadSavedText cuts it.
    text += element.GetContentText();
    for (const ZQCPageElement& child : element.GetChildren())
        AppendText(child, text, length);
}

/// About as many as a screen holds.
size_t CountFirstScreen(HFONT font)
{
    const RECT screen = GetScreenRect();
    // At least 1, here and for the height, so that the divisions below cannot be by zero. A screen
    // of 240 by 320 with characters of 16 by 16 gives 15 * 20 = 300.
    const int width = std::max(font->GetWidth(u"国"), 1);
    const int height = std::max(font->GetMetrics().tmHeight, 1);
    return static_cast<size_t>(screen.Width() / width) * static_cast<size_t>(screen.Height() / height);
}

void WarmUp(HFONT font)
{
    GlyphCache& glyphs = font->GetGlyphs();
    std::vector<char32_t> characters;
    glyphs.ForEachCharacter(StartPageWarmUp::ReadSavedText(CountFirstScreen(font)),
                            [&](char32_t character, int, int) {
                                // Keeps the order of first appearance, so a stop costs the
                                // characters that come last in the text.
                                if (std::ranges::find(characters, character) == characters.end())
                                    characters.push_back(character);
                                return true;
                            });

    for (size_t first = 0; first < characters.size() && !StopRequested(); first += kGlyphsAtATime) {
        // The last batch may be short: 70 characters go as 32, 32 and 6.
        const size_t count = std::min(kGlyphsAtATime, characters.size() - first);
        glyphs.GetGlyphs(std::span(characters).subspan(first, count));
    }
}

} // namespace

StartPageWarmUp::StartPageWarmUp(HFONT font)
{
    // The job captures the font and not this object, so the font has to outlive the thread.
    m_thread.Start([font] { WarmUp(font); });
}

std::u16string StartPageWarmUp::ReadSavedText(size_t length)
{
    const std::optional<ZQCPageElement> tabList = ReadSavedPage(g_strTabInfoUrl.Get());
    if (!tabList) return {};

    std::u16string text;
    AppendText(*tabList, text, length);
    if (const ZQCPageElement* tabData = FindTabData(*tabList)) {
        const HomeTabs tabs = ReadHomeTabs(*tabData);
        // False for an empty list, where the selected index is still 0.
        const bool hasSelected = tabs.selected < Count(tabs.tabs);
        const std::optional<ZQCPageElement> page =
            hasSelected ? ReadSavedPage(tabs.tabs[tabs.selected].m_strUrl) : std::nullopt;
        if (page) AppendText(*page, text, length);
    }
    return text.substr(0, length);
}
