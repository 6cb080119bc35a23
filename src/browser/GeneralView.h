#pragma once

#include "browser/GeneralPage.h"
#include "browser/ViewState.h"
#include "net/cookies/CookieJar.h"
#include "platform/kernel/Thread.h"

#include <optional>

class AutoLogin;
class CGeneralView;
class CompiledPageBuilder;
class PageOrigin;
class ViewLoader;
class ZQCBlock;
class ZQCButtonBar;
class ZQCFrameBase;
class ZQCHomeFrame;
class ZQCLableCtrl;
class ZQCPageElement;
class ZQCPagePackage;
struct BuildOutcome;
struct MarkupLoad;
struct MarkupPage;
struct ZQCUrlParts;

/// The body of the next page request, prepared by the picture upload screen. UI thread only.
inline Bytes g_PostBody;

/// One update at most is offered in a run, whichever window it is announced to. UI thread only.
inline bool g_bUpdateOffered = false;
/// Cleared once the user declines the update, its last part is asked for, or a part fails.
inline bool g_bUpdateAllowed = true;

/// What a login is saved under: the page's host or, when it has none, that of another address.
std::u16string GetSiteKey(const ZQCUrlParts* page, std::u16string_view otherAddress);

/// What a new view loads first. With nothing set it shows the start page.
struct ViewStart {
    std::u16string url{};
    CGeneralView* opener = nullptr; ///< The view whose link this is. Read only while the new one is pushed.
    bool formStart = false;         ///< The address is fetched directly, not through the content server.
};

/// A compiled package from the device itself.
struct LocalPackage {
    Bytes data;
    bool hasTabs = false; ///< Is shown as a start page.
};

/// What a stop does to the pages read from the device that are still being built.
enum class DevicePages {
    Finish, ///< They go on: only the network's are stopped.
    Drop    ///< The view goes, or reads them again.
};

/// How much of a document a call of ParseMarkup brings. OpenMarkupPage comes before the first.
enum class MarkupPiece {
    Whole,
    First,
    Next ///< An empty one ends the document.
};

/// The browser proper: the page of a browser window that loads, shows and keeps web pages. See README.md.
///
/// Every operation belongs to the UI thread, except OnSocketNotify.
class CGeneralView : public ZQCGeneralPage {
public:
    static constexpr std::u16string_view kDefaultTitle = u"掌上塔诺";
    /// As a home tab: the tab information, or for the background download every tab.
    static constexpr int kStartPage = -1;
    /// The cookie of the prompt whose Yes ends the program.
    static constexpr LPARAM kExitPrompt = 0;
    static constexpr Milliseconds kTipDuration{5000};

    explicit CGeneralView(ViewStart start = {});
    explicit CGeneralView(LocalPackage package);
    ~CGeneralView() override;

    void OnRemoved() override;
    void Paint(HDC hdc) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnItemActivate(ZQCObject* element, ZQCItemData* item) override;
    /// `menu` sent the command; `item` is that of the page's element that stands for it. True after a step
    /// back or forward, and as the answer to ViewCommand::HasSelection.
    bool OnCommand(int command, const ZQCMenuBar* menu = nullptr, const ItemPageCommand* item = nullptr);

    /// Both wait for the user, and anything may happen meanwhile. A view that is removed gets a No.
    bool Confirm(std::u16string_view question);
    void Tell(std::u16string_view text);

    bool IsLocalPackage() const { return m_localPackage.has_value(); }
    /// Whether the view's window is the current one.
    bool IsInFront() const;

    /// Each view has timers of its own under the ids of TimerId. Starting one that runs starts it anew.
    void StartTimer(uintptr_t id, Milliseconds period);
    void StopTimer(uintptr_t id);

    // ---- Going places: GeneralViewNavigation.cpp

    /// From a screen: without a referrer, as a new page.
    void OpenUrl(std::u16string_view address, bool typed);
    /// An address of the current page's, which is the referrer: with the page's variables filled in, directly
    /// or through the content server, as it requires.
    void Navigate(std::u16string_view address);
    /// The address with the current page's variables in place of its "$(name)", as a deck's links, timers and
    /// events take them before they are read against the page's address. An address that the user typed or
    /// kept takes none.
    std::u16string FillInPageVariables(std::u16string_view address) const;
    /// Navigate, with the answer in the current page's place.
    void LoadInPlace(std::u16string_view address);
    /// From the current page, through the content server whatever the address.
    void RequestPage(std::u16string_view address);
    /// Has the content server act on an element of the current page.
    void RequestAction(ServerAction element, ZQCForm* form = nullptr);
    /// The answer opens in the picture viewer.
    void RequestLargePicture(std::u16string address);
    /// Shows a page that was read ahead, without a request. False when the cache does not hold it.
    bool ShowCachedPage(std::u16string_view address);
    /// False when there is no page at that index.
    bool ShowVisitedPage(int index);
    /// Nor a page of a package from the device, nor one that markup is still being built into.
    bool CanReleasePage(int index) const override;
    /// Whether the current page's links, or this address, bypass the content server.
    bool IsFetchedDirectly(std::u16string_view address = {}) const;
    /// An address of a kind that the browser does not fetch is refused before anything is sent, with a
    /// prompt that says so, whichever road it would take. True when it was.
    bool RefusesAddress(std::u16string_view address) const;

    /// The current frame's address; null or empty when there is none.
    const ZQCUrlParts* GetReferrer() const;
    std::u16string GetPageAddress() const;
    std::u16string GetPageOrRequestAddress() const;
    /// The start page among the visited ones, if there is one.
    ZQCHomeFrame* GetHomeFrame() const;
    /// The current frame when that is the start page.
    ZQCHomeFrame* GetShownHomeFrame() const;
    /// What scrolls: the current frame, or the start page's selected tab.
    ZQCFrameBase* GetContentFrame() const;
    ZQCObject* GetFocusedElement() const;

    // ---- Steps that every kind of page shares: GeneralViewPages.cpp

    /// Adds an empty frame with a page's margins and behaviour, and makes it current.
    ZQCFrame& AddNewFrame(bool isStartPage = false);
    /// For a view that shows nothing yet, such as at a first start without the portal: a start page with no
    /// tabs, whose search box still opens an address. The portal's start page fills it when it comes.
    void ShowBareStartPage();
    /// Empties the current frame, forms included, to be built again from the answer of the request.
    void ClearCurrentFrame();
    /// SetPageTitle, and the caption of the window's tab.
    void ShowTitle(std::u16string_view title, ZQCFrame* frame);
    /// Holds the host's jar as m_pCookieJar. An empty host changes nothing.
    void UseCookiesOf(std::u16string_view host);
    /// Fills the saved login of the frame's host into m_build.m_pLoginForm, if there are both.
    void FillSavedLogin(const ZQCFrame& frame);
    /// Once for each page: names its entry among the typed sites, and adds it to the history.
    void RecordVisit(const ZQCFrame& frame);

    // ---- Menus and soft keys: GeneralViewMenus.cpp

    void ActivateCurFrame() override;
    void InitMenuIcons() override;
    void UpdateNavButtons();
    /// Enters or leaves find mode, with its soft keys.
    void SetSmartPhoneKeys(bool find);
    /// While the find bar is shown, marks its text in the page that is now the current one.
    void MarkMatchesAgain();

    // ---- Updating the program: GeneralViewUpdate.cpp

    /// Takes the answer to the installer request, and asks for the next part or verifies and installs.
    void ReceiveUpdate(ByteView body);

    // ---- Loading: GeneralViewLoading.cpp, and loading/

    // A launcher stops whatever is being loaded, makes its request from the arguments, and starts the thread
    // that sends it.

    /// Through the content server. Without an address, for the form's action or the navigation's element.
    void StartDownThread(ZQCForm* form, std::u16string_view address, const ZQCUrlParts* referrer);
    /// Directly from the site.
    void StartFormThread(ZQCForm* form, std::u16string_view address, const ZQCUrlParts* referrer);
    /// A new window's first load, with the referrer and the variables of the page of `opener`, if any.
    void StartPostDataThread(std::u16string_view address, const CGeneralView* opener);
    /// For a large picture.
    void StartTranscodeThread(std::u16string target);
    void StartSecCodeThread(std::u16string text, ZQCCtrlImage* codeImage);
    /// For a tab's page, or with kStartPage for the tab information.
    void StartHomeThread(int tab);
    /// With an empty address, the default installer's.
    void StartUpdateThread(std::u16string address);
    /// Downloads one tab's page, or with kStartPage every tab's, in the background.
    static void StartHomeThreadEx(int tab);
    /// Sends the first view's request for the tab information while the program is still starting, when the
    /// view is going to send it as it is. Once, before the first view is made.
    static void AskForStartPageEarly();

    /// Stops the picture thread, the worker and the request, without a prompt, and ends the loading.
    void StopLoading(DevicePages pages);

    /// Shows a tab's saved page, or with kStartPage the tab information. False when there is none.
    bool ReadHomePage(int tab);
    void OnSocketNotify(ZQCSOCKETNOTIFY& notice) override;

    // ---- Building pages: GeneralViewBuilding.cpp

    /// Builds the children of `parent` into `container`. `nested` marks a page that comes from the device.
    void BuildCompiledPage(ZQCBlock& container, const ZQCPageElement& parent, ZQCForm* form, ZQCFrame* frame,
                           const PageOrigin& origin, bool nested);
    /// For a compiled page that is built a part at a time. It works on this view's build state.
    CompiledPageBuilder MakeCompiledPageBuilder(const PageOrigin& origin, bool nested);
    /// Does what a part of a compiled page asks of the view once it is built.
    void ApplyBuildOutcome(BuildOutcome outcome, ZQCFrame* frame);
    /// For a page that is not shown. Its address goes to `frame`, if any. False when it cannot be parsed.
    bool ApplyBaseAndCookies(int index, const ZQCPagePackage& package, ZQCFrame* frame);
    /// A page for UTF-8 markup, in place of the page shown or after it. Its load holds it: once the load
    /// ends, by Stop or for another, nothing more of it comes, and the page stands as far as it was built.
    std::shared_ptr<MarkupLoad> OpenMarkupPage();
    /// Builds a piece of the page, and marks the screen to be painted. False when there was no frame to build
    /// into.
    bool ParseMarkup(MarkupLoad& page, ByteView data, MarkupPiece piece);
    /// Whether more of a markup page is to come into the frame.
    bool IsBuildingMarkup(const ZQCFrame& frame) const;

    // ---- What the user's actions, the loading and the builders tell each other

    Navigation m_navigation;
    BuildState m_build;
    PageResources m_resources;
    CardTimer m_card;
    UpdateOffer m_update;
    CookieJarRef m_pCookieJar; ///< Of the current page's host.

protected:
    void OnCreate() override;
    std::unique_ptr<ZQCFrame> MakeFrame(bool isStartPage) override;
    void LoadReleasedPage() override;

private:
    // GeneralView.cpp
    void LoadFirstPage();
    void ShowStartPage();
    uintptr_t GetOwnTimerId(uintptr_t id) const;
    void OnTimer(uintptr_t id);
    void OnCardTimer();
    void EndCardTimer();

    // GeneralViewNavigation.cpp
    void Route(std::u16string_view address);

    // GeneralViewMenus.cpp
    void CreateBars();
    void SetDefaultKeys();

    // GeneralViewLayout.cpp
    void OnActivate(bool active);
    void OnScreenChanged(bool afterSettings);
    void OnInputPanelChanged();
    /// On a keypad phone, which has no input panel to tell of, brings the caret's line of a multi-line field
    /// that has just opened its edit window into view.
    void OnEditStarted();

    // GeneralViewTabs.cpp
    void SwitchHomeTab(ZQCLableCtrl& strip, int tab, int previous);
    void OnSelectHome();

    // GeneralViewUpdate.cpp
    void OnOfferUpdate();
    void FetchUpdate();

    // GeneralViewBuilding.cpp
    void FetchWapAttachment(const std::u16string& address, ZQCFrame* frame);
    void StoreAnswerCookies(std::u16string_view host);
    void FinishMarkupPage(MarkupPage& page, const ZQCFrame& frame);
    void ShowMarkupPage(MarkupLoad& load, ZQCFrame& frame, bool isFirst, bool isLast);

    ViewStart m_start;
    std::optional<LocalPackage> m_localPackage;
    std::unique_ptr<AutoLogin> m_autoLogin;
    const uintptr_t m_serial; ///< Tells this view's timers from those of other views.

    std::unique_ptr<ZQCMenuBar> m_pMenuBar;
    ZQCButtonBar* m_pButtonBar = nullptr; ///< In the soft-key bar of a touch screen.
    bool m_bSipOn = false;                ///< The input panel was up when the view was last placed.

    const std::unique_ptr<ViewLoader> m_loader;
};
