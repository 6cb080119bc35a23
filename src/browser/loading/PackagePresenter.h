#pragma once

#include "browser/loading/BuiltPage.h"
#include "browser/loading/PackageFeeder.h"

#include <optional>
#include <span>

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
class PackagePresenter {
public:
    PackagePresenter(CGeneralView& view, PackageSource source) : m_view(view), m_source(source) {}

    void Show(const PackageParts& parts);
    void ShowPage(const PackagePage& page);
    void ShowPictures(std::span<const PackagePicture> pictures);

    const BuiltPage& GetPage() const { return m_page; }

private:
    /// An answer that turns out to be the fresh page of a tab.
    struct TabUpdate {
        int tab = 0;
        int login = 0; ///< 1 when it is the page of a user who is logged in.
    };

    void ShowPackagePage(const PackagePage& page);
    void AddPackagePage(const PackagePage& page);
    void ResetPageType() const;
    void PlacePictures(ZQCFrameBase& content, std::span<const PackagePicture> pictures) const;

    std::optional<TabUpdate> MatchHomeTab(const ZQCPageElement& root) const;
    ZQCFrame* PrepareFrame(const ZQCPageElement& root);
    ZQCFrame* PrepareStartPage();
    ZQCFrame* PrepareTab(int tab);
    ZQCFrame& AddFrame(bool isStartPage);
    void Build(ZQCFrame& frame, const ZQCPageElement& root, bool nested);
    void Reveal(ZQCFrame& frame);

    CGeneralView& m_view;
    const PackageSource m_source;
    BuiltPage m_page;
    ZQCForm* m_form = nullptr; ///< The page's, for as long as there is a page.
    bool m_isNewFrame = false;
    bool m_replacesFrame = false;
};
