#pragma once

#include "browser/loading/BuiltPage.h"
#include "browser/loading/PackageFeeder.h"

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <variant>

class CGeneralView;
class ZQCForm;
class ZQCFrameBase;
class ZQCPageElement;

/// Where a package comes from.
struct PackageSource {
    /// It was asked for as this tab of the start page, or with kStartPage as the list of tabs.
    std::optional<int> homeTab{};
    bool isLocal = false;     ///< From the device, not from a server.
    bool isInstalled = false; ///< Local, and never was a server's answer.
};

/// Shows one package as one page of a view. Its first compiled page chooses the frame: a new one, the current
/// one, or a tab of the start page. All later parts go there, or nowhere.
///
/// A page is read and built a slice at a time, each part after the ones before it, so that however large a
/// page is, the view answers between slices. Nothing changes on the screen until the first page has been
/// read whole: a page that cannot be read leaves the one that the user is reading.
class PackagePresenter {
public:
    PackagePresenter(CGeneralView& view, PackageSource source);
    ~PackagePresenter();
    PackagePresenter(const PackagePresenter&) = delete;
    PackagePresenter& operator=(const PackagePresenter&) = delete;

    /// Builds them all before it returns, one slice after another.
    void Show(const PackageParts& parts);

    // Parts that wait for BuildSlice, behind those that came before them.

    void ShowLater(const PackageParts& parts);
    void ShowPage(const PackagePage& page);
    /// At once when nothing waits.
    void ShowPictures(std::span<const PackagePicture> pictures);

    bool IsBuilding() const { return m_building || !m_backlog.empty(); }
    /// Reads or builds the next slice of what waits.
    void BuildSlice();

    const BuiltPage& GetPage() const { return m_page; }
    /// The first page was a prompt of the portal's, which was shown in its place.
    bool HasPrompted() const { return m_hasPrompted; }
    /// The first page could not be unpacked or read, and nothing of the package was shown.
    bool IsUnreadable() const { return m_isUnreadable; }
    const PackageSource& GetSource() const { return m_source; }

private:
    /// An answer that turns out to be the fresh page of a tab.
    struct TabUpdate {
        int tab = 0;
        /// The login state that the page was made for. The tabs' pages carry it as their generation: those
        /// made for the other state are out of date.
        int loginGeneration = 0;
    };
    struct PageBuild;
    using Part = std::variant<PackagePage, std::vector<PackagePicture>>;

    bool BeginPart();
    /// False when nothing is to be built of it.
    bool BeginPage(PageBuild& build);
    void BuildPagePart(PageBuild& build);
    void EndPage();
    void ResetPageType() const;
    void PlacePictures(std::span<const PackagePicture> pictures);

    std::optional<TabUpdate> MatchHomeTab(const ZQCPageElement& root) const;
    ZQCFrame* PrepareFrame(const ZQCPageElement& root);
    ZQCFrame* PrepareStartPage();
    ZQCFrame* PrepareTab(int tab);
    ZQCFrame& AddFrame(bool isStartPage);
    void Reveal(ZQCFrame& frame);

    CGeneralView& m_view;
    const PackageSource m_source;
    BuiltPage m_page;
    ZQCForm* m_form = nullptr; ///< The page's, for as long as there is a page.
    bool m_isNewFrame = false;
    bool m_replacesFrame = false;
    /// The frame stands for a page that let go of its tree. It is that page again once all of it is built,
    /// and until then it lets go of what it has built if the user leaves it.
    bool m_rebuildsReleased = false;
    bool m_hasPrompted = false;
    bool m_isUnreadable = false;
    std::deque<Part> m_backlog;
    std::unique_ptr<PageBuild> m_building;
};
