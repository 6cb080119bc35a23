/*
 * Holds the current skin and serves it to painters. Read turns packages on disk into a Contents
 * without touching the instance, and Load then moves that into place, cuts the menu icons and
 * updates the options and the page colour. Drawing and queries take the same lock as Install and
 * return copies, so nothing that a painter holds points into a skin that is being replaced. The
 * lock is not recursive: a method that holds it must not call another one that takes it.
 */
#include "ui/skin/Skin.h"

#include "foundation/Files.h"
#include "foundation/Options.h"
#include "foundation/Scale.h"
#include "ui/BuiltinImages.h"
#include "ui/skin/SkinAtlas.h"
#include "ui/skin/SkinPackage.h"

COLORREF g_clrPage = WebColor(0xD3E5FB);

namespace {

struct MenuIcon {
    std::u16string_view widget;
    WidgetState state;
    // A reference to the global pointer itself, so CutMenuIcons can create the picture there when
    // it is still null.
    std::shared_ptr<ZQCImage>& picture;
};

constexpr MenuIcon kMenuIcons[] = {
    {u"icon_menu_back", WidgetState::Normal, g_pIconBack},
    {u"icon_menu_back", WidgetState::Disable, g_pIconBackDisabled},
    {u"icon_menu_forward", WidgetState::Normal, g_pIconForward},
    {u"icon_menu_forward", WidgetState::Disable, g_pIconForwardDisabled},
    {u"icon_menu_new", WidgetState::Normal, g_pIconNewWindow},
    {u"icon_menu_close", WidgetState::Normal, g_pIconCloseWindow},
    {u"icon_menu_home", WidgetState::Normal, g_pIconHome},
};

std::mutex g_instanceLock;
std::unique_ptr<ZQCSkin> g_instance;

ZQCSkinPackage* ChoosePackage(const ZQCSkinPackages& packages, std::u16string_view wanted)
{
    // The wanted name goes first, then the default. If neither is there, the map's order makes the
    // fallback below the first name.
    for (const std::u16string_view name : {wanted, kDefaultSkinName})
        if (const auto found = packages.find(name); found != packages.end()) return found->second.get();
    return packages.empty() ? nullptr : packages.begin()->second.get();
}

ZQCSkinAtlas ReadAtlas(ZQCSkinPackage& package)
{
    // The rectangles are scaled by the unit here because the bitmap is loaded at screen size too.
    // Both must use the same unit, or images would be cut from the wrong places.
    const ZQCSkinImageset imageset = ReadImageset(package.ReadEntry(u"imageset.xml"), GetUnit());
    ZQCSkinAtlas atlas(imageset.images);
    atlas.SetSkinBitmap(imageset.imageFile, [&](ZQCImage& image, std::u16string_view name) {
        return image.LoadFromBuffer(package.ReadEntry(name));
    });
    return atlas;
}

Bytes ReadAppFile(std::u16string_view path)
{
    if (path.empty()) return {};
    return GetFileData(GetAppDirectory().append(path)).value_or(Bytes{});
}

std::optional<ZQCSkinState> StateOf(const ZQCSkinWidget& widget, WidgetState state)
{
    // A state beyond the array counts as one that the skin does not describe.
    const auto slot = static_cast<size_t>(state);
    return slot < widget.size() ? widget[slot] : std::nullopt;
}

} // namespace

ZQCSkin& ZQCSkin::GetInstance()
{
    // The lock covers the creation, not the use of the reference that is returned. DestroyInstance
    // must therefore wait until no thread uses the skin any more.
    const std::scoped_lock lock(g_instanceLock);
    if (!g_instance) g_instance = std::make_unique<ZQCSkin>();
    return *g_instance;
}

void ZQCSkin::DestroyInstance()
{
    const std::scoped_lock lock(g_instanceLock);
    g_instance.reset();
}

ZQCSkin::ZQCSkin() : m_widgets(std::make_unique<ZQCSkinWidgets>()), m_atlas(std::make_unique<ZQCSkinAtlas>())
{
}

ZQCSkin::~ZQCSkin() = default;

/// Whatever Load installs, read from the files beforehand.
struct ZQCSkin::Contents {
    std::vector<std::u16string> skinNames;
    std::optional<std::u16string> chosen; ///< None when there is no package at all.
    ZQCSkinWidgets widgets;
    ZQCSkinAtlas atlas;
};

std::shared_ptr<ZQCSkin::Contents> ZQCSkin::Read(std::u16string_view wanted)
{
    auto contents = std::make_shared<Contents>();
    // The packages close when this function returns, so the contents keep names, widgets and
    // bitmap of their own.
    const ZQCSkinPackages packages = EnumSkins(GetAppDirectory() + u"skin\\");
    for (const auto& entry : packages)
        contents->skinNames.push_back(entry.first);

    if (ZQCSkinPackage* package = ChoosePackage(packages, wanted)) {
        contents->chosen = package->GetName();
        contents->widgets = ReadWidgets(package->GetSkinXml());
        contents->atlas = ReadAtlas(*package);
    }
    return contents;
}

void ZQCSkin::Load()
{
    Load(Read(ZQCOptions::GetInstance().m_strSkin));
}

// Empties the contents by moving out of them, so each result of Read can be installed once.
void ZQCSkin::Load(const std::shared_ptr<Contents>& contents)
{
    ZQCOptions& options = ZQCOptions::GetInstance();
    options.m_strSkin = contents->chosen.value_or(u"");
    Install(std::move(contents->skinNames), std::move(contents->widgets), std::move(contents->atlas));
    // Comes after Install, because it looks up the widgets and cuts from the bitmap of the new
    // skin, and because GetWidgetState takes the lock that Install has released by then.
    CutMenuIcons();
    // When the skin names no page colour, the variable keeps its value, which may come from the
    // skin before.
    if (const COLORREF page = GetPageBrush(); page != kNoColor) g_clrPage = page;
    options.m_bSkinChanged = false;
    SelectBuiltinVariant();
}

void ZQCSkin::LoadFromFiles(std::u16string_view imagesetPath, std::u16string_view skinPath)
{
    const ZQCSkinImageset imageset = ReadImageset(ReadAppFile(imagesetPath), GetUnit());
    // The name of the image file is not used. Without a bitmap DrawImage returns false, while
    // GetImageRect and GetWidgetState answer from the descriptions. The list of skin names becomes
    // empty.
    Install({}, ReadWidgets(ReadAppFile(skinPath)), ZQCSkinAtlas(imageset.images));
}

/// In one step, so that a reader on another thread sees either skin whole.
void ZQCSkin::Install(std::vector<std::u16string> skinNames, ZQCSkinWidgets widgets, ZQCSkinAtlas atlas)
{
    const std::scoped_lock lock(m_lock);
    m_fIgnoreFontColor = widgets.ignoreFontColor;
    m_skinNames = std::move(skinNames);
    *m_widgets = std::move(widgets);
    *m_atlas = std::move(atlas);
}

void ZQCSkin::CutMenuIcons()
{
    for (const MenuIcon& icon : kMenuIcons) {
        const std::optional<ZQCSkinState> state = GetWidgetState(icon.widget, icon.state);
        // An icon that the skin lacks keeps the picture it had.
        if (!state || !state->image) continue;
        std::optional<ZQCImage> cut = m_atlas->Cut(state->image->name);
        if (!cut) continue;
        // The picture keeps its address, because buttons all over the program hold it.
        if (!icon.picture) icon.picture = std::make_shared<ZQCImage>();
        *icon.picture = std::move(*cut);
    }
}

std::vector<std::u16string> ZQCSkin::GetSkinNames() const
{
    const std::scoped_lock lock(m_lock);
    return m_skinNames;
}

ZQCDrawnWidget ZQCSkin::DrawWidget(HDC hdc, std::u16string_view name, const RECT& rect, WidgetState state)
{
    const std::scoped_lock lock(m_lock);
    const auto found = m_widgets->byName.find(name);
    if (!hdc || found == m_widgets->byName.end()) return {};

    // Starts as drawn, and only a named image that the atlas cannot draw turns it to false. A
    // widget that describes just its normal state, asked for Disable, thus gives true with an
    // empty state.
    ZQCDrawnWidget result{true, StateOf(found->second, state)};
    // Points into the result, not into the widget map.
    const ZQCSkinImageRef* image = result.state && result.state->image ? &*result.state->image : nullptr;
    if (image && !image->name.empty()) result.drawn = m_atlas->Draw(hdc, image->name, rect, image);
    return result;
}

bool ZQCSkin::DrawImage(HDC hdc, std::u16string_view name, const RECT& rect, const ZQCSkinState* state)
{
    const std::scoped_lock lock(m_lock);
    // Without a state, or with one that has no image, the atlas gets no reference and repeats the
    // image.
    return hdc && m_atlas->Draw(hdc, name, rect, state && state->image ? &*state->image : nullptr);
}

std::optional<ZQCSkinState> ZQCSkin::GetWidgetState(std::u16string_view name, WidgetState state) const
{
    const std::scoped_lock lock(m_lock);
    const auto found = m_widgets->byName.find(name);
    return found == m_widgets->byName.end() ? std::nullopt : StateOf(found->second, state);
}

std::optional<RECT> ZQCSkin::GetImageRect(std::u16string_view name) const
{
    const std::scoped_lock lock(m_lock);
    return m_atlas->GetImageRect(name);
}

COLORREF ZQCSkin::GetPageBrush() const
{
    // Takes the lock inside GetWidgetState, so it must not be called with the lock held.
    const std::optional<ZQCSkinState> page = GetWidgetState(u"page");
    return page ? page->backColor : kNoColor;
}
