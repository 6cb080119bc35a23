#pragma once

#include "document/MarkupDocHandler.h"
#include "document/builders/BuildState.h"
#include "document/builders/MarkupText.h"
#include "layout/Block.h"

#include <unordered_map>

class ZQCComboBox;
class ZQCPage;

/// What a markup page says beside its controls.
struct MarkupPage {
    std::u16string title;
    CardTimer card;
    PageResources resources;
    ZQCForm* loginForm = nullptr;
    /// An error that no mending helps ended the page before the end of its document.
    bool isCutShort = false;
};

/// Turns the elements that a handler collects into controls at the end of the handler's frame.
class MarkupElementBuilder {
public:
    /// What a page has beyond this is not shown.
    static constexpr int kMaxControls = 100'000;
    /// A longer text becomes several runs, so that laying out, finding in and painting one stays short.
    static constexpr size_t kMaxRunLength = 4096;

    /// A select starts at the option that leads to `listPickUrl`, unless it names another.
    MarkupElementBuilder(ZQCMarkupDocHandler& handler, ZQCPage& page, MarkupPage& result,
                         std::u16string listPickUrl);

    /// Builds the element that is ending, with all that stands inside it.
    void BuildMarkupElement();
    /// Null for a text that is all white space. Its white space and that of the texts before it, since the
    /// last control, decide whether a blank parts it from that control. When `continues`, the next text joins
    /// its run unless another control comes first or the run holds kMaxRunLength characters, so that a text
    /// shown in parts ends as it would in one.
    ZQCCtrlTextEx* AddMarkupText(std::u16string_view text, bool continues = false);

    /// A WML deck escapes "$" as "$$" in its texts and attributes; other pages mean what they write.
    void SetWml(bool isWml) { m_isWml = isWml; }
    /// A text or an attribute of the page as it shows.
    std::u16string AsShown(std::u16string_view source) const;

private:
    /// What the inside of an anchor adds up to.
    struct Action {
        ZQCForm* form = nullptr;
        ZQCCtrlImage* picture = nullptr;
        std::optional<ItemPageCommand> command;
    };

    /// How a text inside links and bold elements shows.
    struct Look {
        bool bold = false;
        std::u16string_view address; ///< Where it leads; empty for nowhere.
        bool dials = false;
        int link = 0; ///< Tells the links of a page apart; 0 for none.

        bool operator==(const Look&) const = default;
    };

    // The collected element is at level 0, and those directly inside it at level 1.

    const ZQCDocElement& GetCollected();
    std::vector<const ZQCDocElement*> GetChildren(const ZQCDocElement& record, int level) const;
    void BuildRecord(const ZQCDocElement& record, int level, std::u16string_view outerLink);

    void BuildInline(const ZQCDocElement& element);
    Look LookInside(const ZQCDocElement& record, const Look& outer);
    void AddStyledText(std::u16string_view text, const Look& look);
    std::shared_ptr<ZQCFocusGroup> GetFocusGroup(int link);
    /// AddMarkupText for a text that `link` shows, 0 for none: two links never touch.
    ZQCCtrlTextEx* AddText(std::u16string_view text, int link, bool continues = false);
    /// The last control, while the text that it shows may go on.
    ZQCCtrlTextEx* GetOpenRun() const;
    void BuildPicture(const ZQCDocElement& record, std::u16string_view link);
    void BuildBreak();
    void BuildInput(const ZQCDocElement& record);
    void BuildMarkupSelect(const ZQCDocElement& record, int level);
    void BuildMarkupAction(const ZQCDocElement& record, int level);
    void ReadTimer(const ZQCDocElement& record);
    void ReadEvent(const ZQCDocElement& record, int level);

    void TakeActionPart(const ZQCDocElement& record, Action& action);
    void TakeGo(const ZQCDocElement& record, Action& action) const;
    void AddPostField(const ZQCDocElement& record, ZQCForm& form);
    void FillOptions(ZQCComboBox& box, std::u16string_view value,
                     const std::vector<const ZQCDocElement*>& options) const;
    ZQCCtrlImage* AddPicture(const ZQCDocElement& record);
    ItemPictureRequest& FindPicture(const std::u16string& address);

    template <typename T>
    T* AddToLine(std::unique_ptr<T> control);
    bool IsFull() const;
    /// Nothing when the page's own address has no host.
    std::optional<std::u16string> MakeAbsolute(std::u16string_view address) const;

    ZQCMarkupDocHandler& m_handler;
    ZQCPage& m_page;
    MarkupPage& m_result;
    std::u16string m_listPickUrl;
    std::unordered_map<std::u16string, size_t> m_requestsByAddress;

    bool m_isWml = false;
    char32_t m_lastShown = 0; ///< The last character of the last control, or 0 before the first.
    int m_lastLink = 0;       ///< The link that the last control belongs to, if it is text.
    int m_links = 0;          ///< How many links the page has begun.
    int m_groupedLink = 0;    ///< The link whose runs join `m_linkFocus`.
    std::shared_ptr<ZQCFocusGroup> m_linkFocus;
    SourceGap m_gap = SourceGap::None; ///< The white space of the source since then.
    bool m_textGoesOn = false;         ///< The last control is text, and the next text joins it.
};
