#include "browser/home/StartPageReadAhead.h"

#include "browser/home/HomeTabList.h"
#include "document/compiled/PageElement.h"
#include "document/compiled/PageParser.h"
#include "foundation/Files.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Md5.h"
#include "platform/gdi/GlyphCache.h"
#include "platform/system/Screen.h"

#include <algorithm>
#include <memory>

namespace {

/// So few at a time that a stop is never kept waiting.
constexpr size_t kGlyphsAtATime = 16;
/// What is read of the tab's page for the texts of its first screen, which lie at its start: a page of a
/// million elements would take longer to read whole than the start itself.
constexpr size_t kRecordsOfFirstScreen = 1'000;
constexpr size_t kBytesOfFirstScreen = size_t{64} << 10;

std::unique_ptr<StartPageReadAhead> g_readAhead;

std::u16string GetSavedPath(std::u16string_view address)
{
    return GetDataPath(Md5HexW(address));
}

/// Empty unless the parts begin with a first page.
SharedBytes FirstPageOf(const PackageParts& parts)
{
    return parts.pages.empty() || parts.pages.front().index != 0 ? SharedBytes{} : parts.pages.front().data;
}

std::optional<ZQCPageElement> ReadSavedTabList()
{
    const std::optional<Bytes> file = GetFileData(GetSavedPath(g_strTabInfoUrl.Get()));
    const SharedBytes page = file ? GetFirstPage(*file) : SharedBytes{};
    return page.bytes.empty() ? std::nullopt : ZQCPageElement::Parse(page.bytes);
}

const ZQCPageElement* FindTabData(const ZQCPageElement& element)
{
    if (element.GetId() == ElementId::TabData) return &element;
    for (const ZQCPageElement& child : element.GetChildren()) {
        if (const ZQCPageElement* found = FindTabData(child)) return found;
    }
    return nullptr;
}

/// The address of the tab that the saved start page opens on.
std::optional<std::u16string> FindSelectedTab(const ZQCPageElement& tabList)
{
    const ZQCPageElement* tabData = FindTabData(tabList);
    if (!tabData) return std::nullopt;
    const HomeTabs tabs = ReadHomeTabs(*tabData);
    if (tabs.selected >= Count(tabs.tabs)) return std::nullopt;
    return tabs.tabs[tabs.selected].m_strUrl;
}

/// The saved start page, and the saved package of the tab that it opens on.
struct SavedOpening {
    ZQCPageElement tabList;
    std::u16string tabPath;
    std::optional<Bytes> tabFile;
};

std::optional<SavedOpening> ReadSavedOpening()
{
    std::optional<ZQCPageElement> tabList = ReadSavedTabList();
    if (!tabList) return std::nullopt;
    const std::optional<std::u16string> tab = FindSelectedTab(*tabList);
    const std::u16string path = tab ? GetSavedPath(*tab) : std::u16string();
    return SavedOpening{std::move(*tabList), path, tab ? GetFileData(path) : std::nullopt};
}

/// In the order of the page, until there is enough.
void AppendText(const ZQCPageElement& element, std::u16string& text, size_t length)
{
    if (text.size() >= length) return;
    text += element.GetContentText();
    for (const ZQCPageElement& child : element.GetChildren())
        AppendText(child, text, length);
}

/// The start page's own texts, then those at the start of its tab's page.
std::u16string GetOpeningText(const ZQCPageElement& tabList, ByteView tabPage, size_t length)
{
    std::u16string text;
    AppendText(tabList, text, length);
    if (!tabPage.empty()) {
        PageParser parser(tabPage, {});
        if (parser.Read(kRecordsOfFirstScreen, kBytesOfFirstScreen) != PageParser::Progress::Failed)
            AppendText(parser.GetRoot(), text, length);
    }
    return text.substr(0, length);
}

/// About as many as a screen holds.
size_t CountFirstScreen(HFONT font)
{
    const RECT screen = GetScreenRect();
    const int width = std::max(font->GetWidth(u"国"), 1);
    const int height = std::max(font->GetMetrics().tmHeight, 1);
    return static_cast<size_t>(screen.Width() / width) * static_cast<size_t>(screen.Height() / height);
}

void RenderGlyphs(HFONT font, std::u16string_view text)
{
    GlyphCache& glyphs = font->GetGlyphs();
    std::vector<char32_t> characters;
    glyphs.ForEachCharacter(text, [&](char32_t character, int, int) {
        if (std::ranges::find(characters, character) == characters.end()) characters.push_back(character);
        return true;
    });

    for (size_t first = 0; first < characters.size() && !StopRequested(); first += kGlyphsAtATime) {
        const size_t count = std::min(kGlyphsAtATime, characters.size() - first);
        glyphs.GetGlyphs(std::span(characters).subspan(first, count));
    }
}

} // namespace

void StartPageReadAhead::Begin(HFONT font, bool withPictures)
{
    g_readAhead.reset(new StartPageReadAhead(font, withPictures));
}

void StartPageReadAhead::End()
{
    g_readAhead.reset();
}

std::optional<PackageParts> StartPageReadAhead::Take(std::u16string_view path, ByteView file,
                                                     bool withPictures)
{
    return Take(path, file, withPictures, true);
}

std::optional<PackageParts> StartPageReadAhead::TakeIfReady(std::u16string_view path, ByteView file,
                                                            bool withPictures)
{
    return Take(path, file, withPictures, false);
}

std::optional<PackageParts> StartPageReadAhead::Take(std::u16string_view path, ByteView file,
                                                     bool withPictures, bool waits)
{
    // The start page reads its own list before the tab that it opens on, which is what is read ahead.
    if (!g_readAhead || path == GetSavedPath(g_strTabInfoUrl.Get())) return std::nullopt;
    std::unique_lock lock(g_readAhead->m_lock);
    // Another tab that is being unpacked is no reason to wait: it is not the one asked for.
    if (waits)
        g_readAhead->m_published.wait(lock, [path] {
            const std::optional<std::u16string>& aim = g_readAhead->m_aim;
            return g_readAhead->m_isPublished || (aim && *aim != path);
        });
    std::optional<Unpacked> unpacked = std::exchange(g_readAhead->m_unpacked, std::nullopt);
    // The page is about to be painted. Glyphs that it still lacks are best rendered by its paint, with
    // every helper, than here, in turns with it.
    g_readAhead->m_thread.RequestStop();
    const bool isSame = unpacked && unpacked->path == path && unpacked->withPictures == withPictures &&
                        std::ranges::equal(unpacked->file, file);
    return isSame ? std::optional(std::move(unpacked->parts)) : std::nullopt;
}

std::u16string StartPageReadAhead::ReadSavedText(size_t length)
{
    const std::optional<SavedOpening> opening = ReadSavedOpening();
    if (!opening) return {};
    const PackageParts parts = opening->tabFile ? UnpackPackage(*opening->tabFile, false) : PackageParts{};
    return GetOpeningText(opening->tabList, FirstPageOf(parts).bytes, length);
}

StartPageReadAhead::StartPageReadAhead(HFONT font, bool withPictures)
{
    m_thread.Start([this, font, withPictures] { Run(font, withPictures); });
}

void StartPageReadAhead::Run(HFONT font, bool withPictures)
{
    std::optional<SavedOpening> opening = ReadSavedOpening();
    if (!opening || !opening->tabFile) return Publish(std::nullopt);
    Aim(opening->tabPath);

    Unpacked unpacked{.path = opening->tabPath,
                      .file = {},
                      .withPictures = withPictures,
                      .parts = UnpackPackage(*opening->tabFile, withPictures)};
    // Given up, and perhaps cut short.
    if (StopRequested()) return Publish(std::nullopt);
    unpacked.file = std::move(*opening->tabFile);
    const SharedBytes tabPage = FirstPageOf(unpacked.parts);
    Publish(std::move(unpacked));

    RenderGlyphs(font, GetOpeningText(opening->tabList, tabPage.bytes, CountFirstScreen(font)));
}

void StartPageReadAhead::Aim(std::u16string_view path)
{
    const std::scoped_lock lock(m_lock);
    m_aim = path;
    m_published.notify_all();
}

void StartPageReadAhead::Publish(std::optional<Unpacked> unpacked)
{
    const std::scoped_lock lock(m_lock);
    m_unpacked = std::move(unpacked);
    m_isPublished = true;
    m_published.notify_all();
}
