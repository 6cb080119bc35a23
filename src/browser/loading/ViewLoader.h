#pragma once

#include "browser/GeneralView.h"
#include "browser/MarkupLoad.h"
#include "browser/loading/Answer.h"
#include "browser/loading/LoadingIndicator.h"
#include "browser/loading/PackagePresenter.h"
#include "browser/loading/Request.h"
#include "platform/kernel/Thread.h"

#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class Courier;
class EarlyAnswer;
class PictureRun;
class Transfer;
class ZQCCtrlImage;
struct AnswerHeader;
struct MarkupData;
struct RequestFailure;
struct SavedHomePage;
struct ZQCInlineHook;
struct ZQCSOCKETNOTIFY;

/// What a request was made for, as far as its answer needs to know.
struct RequestPurpose {
    std::u16string target{}; ///< The address of the page, the large picture or the security code.
    ZQCCtrlImage* codeImage = nullptr;
    int homeTab = CGeneralView::kStartPage;
};

/// Runs the requests and the picture threads of one view, and acts on what they bring. See README.md.
///
/// All of it belongs to the UI thread, except OnNotice.
class ViewLoader {
public:
    explicit ViewLoader(CGeneralView& view);
    ~ViewLoader();

    /// Takes the place of whatever is being loaded. Without a request the loading just ends.
    void Start(const std::optional<Request>& request, RequestPurpose purpose = {});
    /// Requests a tab's page or the tab information, once the portal's addresses are known.
    void StartHome(int tab);
    /// No thread of the request is left running, and nothing that one has posted will be acted on. Pages from
    /// the device go on being built, and unpacked, unless they are dropped too: a tab left half-built would
    /// stay so, for its save time tells that it has been read. Dropped, no thread of the view is left.
    void Stop(DevicePages pages);
    /// At the exit, where the built pages are left to the system, the trees that are still being read or
    /// built are left with them: a million elements take longer to free than the rest of the exit.
    void LeaveToSystem();
    /// The user goes to another page of the view. A page that is still to open would come in place of those
    /// ahead of it, so its load ends; one that has opened goes on being built where it is, unless it is a
    /// page that let go of its tree and is being built again: it is loaded anew when it is shown again.
    void LeaveUnopenedPage();
    /// The loading status shows with the page that is loading, or its pictures, or while it has not opened
    /// yet; with any other page, its own keys.
    void FollowShownPage();

    /// True when a saved page was read. It is built at once as far as one slice goes, the rest a slice a
    /// turn, while an empty tab shows its placeholder. The splash that hides a tab gives way once the top of
    /// the tab's page is built. The same page that is being read already is not read again.
    bool ReadHomePage(int tab);
    /// Built as a saved page is.
    void ShowLocalPackage(const LocalPackage& package);
    /// Whether a compiled page of the current load, or one from the device, is still being read or built
    /// into `frame`.
    bool IsBuildingPackageInto(const ZQCFrame& frame) const;
    /// Whether more of the current load's markup page is to come into `frame`.
    bool IsBuildingMarkupInto(const ZQCFrame& frame) const;
    /// False when the address has not been read ahead. `inPlace` builds it into the current frame.
    bool ShowCachedPage(const std::u16string& address, bool inPlace = false);
    /// Builds the hook's block again from the hook's tree. The hook must have a frame and a tree.
    void ShowInlinePage(const ZQCInlineHook& hook);

    /// Ignores all but the messages of the view's own threads.
    void OnThreadMessage(UINT message, WPARAM generation, LPARAM content);
    /// For TimerId::Progress.
    void Animate() { m_indicator.Animate(); }
    /// On the request's thread.
    void OnNotice(ZQCSOCKETNOTIFY& notice);

private:
    /// The UI thread's side of a request, from the launcher to its end. See the table of its states in
    /// README.md.
    struct Load {
        /// Markup that has come and is yet to be parsed, oldest first. A package's parts wait in its
        /// presenter.
        using Backlog = std::deque<SharedBytes>;
        /// Nothing of the answer has come to be built.
        struct Asked {};
        /// Markup or a package's parts come, and are built a slice a turn as they come.
        struct Arriving {
            Backlog markup;
        };
        /// The answer has ended, or broken off, and what came is still being built. Then the load ends.
        struct Draining {
            std::optional<Answer> answer; ///< Nothing when it broke off: the page ends where it did.
            Backlog markup;
        };
        /// Another load has taken its place, or the view is at rest. A step of a load may end it, as any
        /// step may start another load (a page that sends for the next, a retry, a prompt's own loop):
        /// whoever goes on after a step asks this first.
        struct Ended {};
        using State = std::variant<Asked, Arriving, Draining, Ended>;
        static inline const BuiltPage kNone{};

        const BuiltPage& GetPage() const
        {
            return package ? package->GetPage() : markup ? markup->page : kNone;
        }
        bool HasEnded() const { return std::holds_alternative<Ended>(state); }
        /// The markup that waits while the load arrives or drains; null in the other states.
        Backlog* GetBacklog()
        {
            if (auto* arriving = std::get_if<Arriving>(&state)) return &arriving->markup;
            if (auto* draining = std::get_if<Draining>(&state)) return &draining->markup;
            return nullptr;
        }
        const Backlog* GetBacklog() const { return const_cast<Load*>(this)->GetBacklog(); }
        /// Markup or a package's parts have come, and are still to be built.
        bool HasToBuild() const
        {
            const Backlog* markup = GetBacklog();
            return (markup && !markup->empty()) || (package && package->IsBuilding());
        }
        /// What waits of the markup goes on waiting in the next state, ahead of what that brings. The next
        /// state brings a piece or none, so a move costs that much however long the backlog has grown.
        void MoveTo(State next)
        {
            Backlog* waiting = GetBacklog();
            Backlog carried = waiting ? std::move(*waiting) : Backlog{};
            state = std::move(next);
            Backlog* markup = GetBacklog();
            if (!markup) return;
            std::move(markup->begin(), markup->end(), std::back_inserter(carried));
            *markup = std::move(carried);
        }
        /// Null once it is gone.
        ZQCCtrlImage* GetCodeImage() const
        {
            return LiveRegistry::Get().IsAlive(codeImage) ? purpose.codeImage : nullptr;
        }

        State state; ///< Changed by MoveOn while the load lives, and by EndLoad at its end.
        WPARAM generation = 0;
        RequestId id = RequestId::Page;
        RequestPurpose purpose;
        LiveRef codeImage;
        LiveRef startFrame; ///< The one frame that the answer may replace.
        std::optional<PackagePresenter> package;
        /// Once its first slice has been parsed. Showing a piece may start the next load, whose page comes
        /// in a MarkupLoad of its own. It and the package outlive the state that built them: what follows
        /// the end of a page (its pictures, the page that it sends for) reads the page from here.
        std::shared_ptr<MarkupLoad> markup;
        size_t unpaintedMarkup = 0; ///< Parsed since the page was last painted at once.
        /// A turn has been asked for the next slice of what waits. The turn is the load's, under its
        /// generation, whatever state it finds: a slice asked while arriving is the first of the drain.
        bool isSliceDue = false;
    };
    struct LocalBuild;

    // ViewLoader.cpp
    Courier NewCourier();
    Courier BeginLoad(RequestId id, RequestPurpose purpose);
    void EndLoad(const ZQCCtrlImage* nextCodeImage = nullptr);
    void WaitWorkerThread();
    void RequestHomePage(int tab);
    void TakeOver(std::unique_ptr<EarlyAnswer> early);
    void Finish();
    void BuildLocally(std::shared_ptr<LocalBuild> build);
    void UnpackLater(const std::shared_ptr<LocalBuild>& build, bool withPictures);
    void FetchInstead(const std::shared_ptr<LocalBuild>& build);
    void BuildLocalSlice();
    void BuildNextLocally();
    void ShowPlaceholder(LocalBuild& build);
    void RemovePlaceholder(const LocalBuild& build);
    void DropUnopenedStartPage();
    void Fail(Load& load, std::u16string_view text);
    void FailWhole(const Load& load, std::u16string_view text);
    void TellFailure(std::u16string_view text);
    void DropEmptyPage(const Load& load);

    // ViewLoaderPictures.cpp
    std::unique_ptr<PictureRun> StartPictureRun(const BuiltPage& page);
    void StartQuietRun(const BuiltPage& page);
    void StopBgrdThread();
    void ClearImage();
    void ClearPendingImages();
    const PictureRun* FindPictureRun(WPARAM generation) const;
    void EndPictureRun(const PictureRun& run);
    void OnPictureMessage(UINT message, WPARAM generation, LPARAM content);
    void OnPictureStatus(UINT message, LPARAM content);

    // ViewLoaderAnswers.cpp
    void OnRequestMessage(Load& load, UINT message, LPARAM content);
    void OnHeader(const AnswerHeader& header);
    ZQCFrame* GetStartFrame(const Load& load) const;
    void CheckReplacement(const Load& load);
    PackagePresenter& GetPresenter(Load& load);
    /// `paintsNow` paints the page before the next message; otherwise it waits for an empty queue.
    void ParseMarkup(Load& load, ByteView text, MarkupPiece piece, bool paintsNow = true);
    void OnMarkupData(Load& load, const MarkupData& piece);
    void AnswerIn(const Load& load, UrlCharset charset);
    void MoveOn(Load& load, std::optional<Load::State> next = std::nullopt);
    void BuildLater(Load& load);
    void BuildSlice(Load& load);
    void ParseMarkupSlice(Load& load);
    void OnHomePageSaved(const SavedHomePage& saved);
    void OnRequestFailed(Load& load, const RequestFailure& failure);
    void OnRequestDone(Load& load, const Answer& answer);
    void End(Load& load, const std::optional<Answer>& answer);
    static bool IsAwaitedPage(const Load& load);
    bool ShowsNothing(const Load& load, const Answer& answer) const;
    bool BuiltNothing(const Load& load) const;
    void Retry(const Load& load);
    void TakeAnswer(Load& load, const Answer& answer);
    void TakeDirectAnswer(Load& load, const Answer& answer);
    void TakeConvertedPageMarkup(Load& load, const MarkupData& markup);
    void TakeSecurityCode(const Load& load, ByteView body);
    void CompletePage(const Load& load);

    CGeneralView& m_view;
    LoadingIndicator m_indicator;
    WPARAM m_lastGeneration = 0;
    int m_forwardCount = 0; ///< Pages in a row that have sent for another in their place.

    /// Shared with the handler of its message, from within which the next request may start.
    std::shared_ptr<Load> m_load;
    /// Replaced only while the client runs no request.
    std::unique_ptr<Transfer> m_transfer;
    /// The request that the transfer hears of, when the view did not send it itself.
    std::unique_ptr<EarlyAnswer> m_early;
    Thread m_hWorker; ///< Runs HomeThread, or tells the transfer of the early answer.

    /// Packages from the device that are still being built, in the order that they were read. Each goes on
    /// whatever request runs or stops: only a Stop that drops them ends them.
    std::deque<std::shared_ptr<LocalBuild>> m_localBuilds;
    bool m_isLocalSliceDue = false; ///< A turn has been asked for the next slice of m_localBuilds.

    std::unique_ptr<PictureRun> m_pictureRun;
    /// Those of saved tabs and rebuilt blocks, oldest first. They show no status, and go on whatever else is
    /// loaded.
    std::vector<std::unique_ptr<PictureRun>> m_quietRuns;
};
