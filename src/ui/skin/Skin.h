#pragma once

#include "ui/skin/SkinState.h"

#include <atomic>
#include <memory>
#include <mutex>

class ZQCSkinAtlas;
struct ZQCSkinWidgets;

inline constexpr std::u16string_view kDefaultSkinName = u"默认皮肤";

/// The background of pages that have no colour of their own. A skin sets it from its widget "page".
extern COLORREF g_clrPage;

/// What came of ZQCSkin::DrawWidget. When it is false the painter draws its own fallback.
struct ZQCDrawnWidget {
    bool drawn = false;
    /// Empty when the skin lacks the widget or that state of it, whether `drawn` or not.
    std::optional<ZQCSkinState> state;

    explicit operator bool() const { return drawn; }
};

/// The look of the program: named widgets and images out of the zip package that the user chose.
/// A skin may lack anything, so painters try a widget, then an image, then plain shapes:
///
///     const ZQCDrawnWidget bar = skin.DrawWidget(hdc, u"bottombar", rect);
///     if (!bar && !skin.DrawImage(hdc, u"bar", rect)) DrawPlainBar(hdc, rect);
///
/// Loading belongs to the UI thread; any thread may read and draw meanwhile.
class ZQCSkin {
public:
    static ZQCSkin& GetInstance();
    static void DestroyInstance();

    ZQCSkin();
    ~ZQCSkin();

    /// Finds the packages below "skin\" and loads the one that the options name, else the default
    /// one, else the first. The options then name the one loaded.
    void Load();

    /// The packages, and the widgets and bitmap of the one to load. Reading is most of the work of Load,
    /// and any thread may do it.
    struct Contents;
    static std::shared_ptr<Contents> Read(std::u16string_view wanted);
    /// Installs what was read, as Load does.
    void Load(const std::shared_ptr<Contents>& contents);

    /// Loads descriptions, without a bitmap, from files of the application folder. Either path may be empty.
    void LoadFromFiles(std::u16string_view imagesetPath, std::u16string_view skinPath);

    /// The skins that the last Load found, in the order of their names.
    std::vector<std::u16string> GetSkinNames() const;

    /// Draws the image of the widget's state. A widget without that state, or a state without an
    /// image, counts as drawn: the skin wants nothing there. A missing image does not.
    ZQCDrawnWidget DrawWidget(HDC hdc, std::u16string_view name, const RECT& rect,
                              WidgetState state = WidgetState::Normal);

    /// Fills `rect` with an image, tiled unless the image reference of `state` says to stretch it.
    bool DrawImage(HDC hdc, std::u16string_view name, const RECT& rect, const ZQCSkinState* state = nullptr);

    /// No other state stands in for one that the skin does not describe.
    std::optional<ZQCSkinState> GetWidgetState(std::u16string_view name,
                                               WidgetState state = WidgetState::Normal) const;

    /// Where an image lies in the skin's bitmap, in pixels of the screen.
    std::optional<RECT> GetImageRect(std::u16string_view name) const;

    /// The page colour to paint native edit windows in; kNoColor when this skin gives none.
    COLORREF GetPageBrush() const;

    /// The skin overrides the text colours of pages with those of its widget "common_text".
    std::atomic<bool> m_fIgnoreFontColor = false;

private:
    void Install(std::vector<std::u16string> skinNames, ZQCSkinWidgets widgets, ZQCSkinAtlas atlas);
    void CutMenuIcons();

    mutable std::mutex m_lock;
    std::vector<std::u16string> m_skinNames;
    std::unique_ptr<ZQCSkinWidgets> m_widgets;
    std::unique_ptr<ZQCSkinAtlas> m_atlas;
};
