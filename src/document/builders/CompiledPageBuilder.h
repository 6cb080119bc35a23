#pragma once

#include "document/builders/BuildState.h"
#include "document/builders/PageOrigin.h"
#include "shell/LiveRegistry.h"

#include <memory>
#include <optional>
#include <utility>

class ZQCBlock;
class ZQCFrame;
class ZQCImageTable;
class ZQCInlinePage;
class ZQCObject;
class ZQCPage;
class ZQCPageElement;
struct ZQCParamInfo;

/// What a compiled page is built for. See README.md.
struct BuildContext {
    ZQCPage& page; ///< Shows the open lists, and is told when an inline page changes.
    BuildState& state;
    PageResources& resources;
    UpdateOffer& update;
    PageOrigin origin;
    /// The page is a saved one: its inline pages show their stored trees, and its login is out of date.
    bool nested = false;
};

/// Where the children of an element go.
struct BuildScope {
    ZQCBlock* container;
    ZQCForm* form = nullptr;
    ZQCFrame* frame = nullptr; ///< Null inside a tab page.
    int depth = 0;             ///< Of blocks.
};

/// What a page asks of its view, once it is built.
struct BuildOutcome {
    std::optional<std::u16string> title;
    std::u16string jumpUrl;
    /// The page only stands for this WML page, and has been emptied.
    std::optional<std::u16string> wapUrl;
};

/// Turns the elements of one compiled page into blocks, forms and controls.
class CompiledPageBuilder {
public:
    /// What a page has beyond this, with all the parts of its package, is not shown.
    static constexpr int kMaxElements = 100'000;
    /// Nor are its cookies beyond this taken. Each rewrites the cookie file.
    static constexpr int kMaxCookies = 100;
    /// Nor do more of its blocks follow an inline page. Each is built again when that changes.
    static constexpr int kMaxHooks = 50;
    /// A block that would lie deeper gives its children to the one around it.
    static constexpr int kMaxBlockDepth = 48;

    explicit CompiledPageBuilder(BuildContext context) : m_context(std::move(context)) {}

    /// Builds the children of `parent` into the scope, all at once.
    BuildOutcome Build(const ZQCPageElement& parent, const BuildScope& scope);

    // A page built a part at a time: Begin, then BuildSome until it says that the walk has ended. The tree
    // stays the caller's until then.

    void Begin(const ZQCPageElement& parent, const BuildScope& scope);
    /// Builds up to `count` more elements. True once the walk has ended: all is built, a bound was reached,
    /// or a container that it was building into has gone.
    bool BuildSome(int count);
    /// What the page has asked of its view since this was last taken.
    BuildOutcome TakeOutcome() { return std::exchange(m_outcome, {}); }

    /// Takes only the address and the cookies, of a page that is not shown.
    void ApplyBaseAndCookies(const ZQCPageElement& root, ZQCFrame* frame);

private:
    struct ListFill;
    /// The children of one element, as far as they have been built.
    struct Level {
        const ZQCPageElement* parent;
        size_t next;
        BuildScope scope;
        LiveRef container;
        /// Those of the container when they began. Once it has been emptied, the header, the list and the
        /// form that they would build into may have gone with what it held.
        unsigned clearings;
        bool nested;
        ZQCBlock* header; ///< The block among them that still waits for its section.
        /// They are this inline page's stored tree, which they keep.
        const ZQCInlinePage* inlinePage;
        std::shared_ptr<const ZQCPageElement> tree;
        /// They are the options of this list.
        std::shared_ptr<ListFill> list;
    };

    /// The children are built after what the element itself builds, and before its next sibling.
    void BuildChildren(const ZQCPageElement& parent, const BuildScope& scope);
    void BuildStoredTree(std::shared_ptr<const ZQCPageElement> tree, const ZQCInlinePage& inlinePage,
                         const BuildScope& scope);
    bool IsBuilding(const ZQCInlinePage& inlinePage) const;
    /// The levels of a container that has been emptied since they began end, with those inside them, and
    /// the walk goes on with the rest. A container that has gone ends the whole walk.
    void LeaveClearedLevels();
    /// `header` is the block among the element's siblings that still waits for its section.
    void BuildElement(const ZQCPageElement& element, const BuildScope& scope, ZQCBlock*& header);

    // Containers

    void BuildForm(const ZQCPageElement& element, BuildScope scope);
    void BuildBlock(const ZQCPageElement& element, const BuildScope& scope, ZQCBlock*& header);
    void FillBlock(const ZQCPageElement& element, const BuildScope& inside);
    void BuildTabPages(const ZQCPageElement& element, const BuildScope& scope);
    void BuildFunction(const ZQCPageElement& element, const BuildScope& scope);
    void HookBlock(ZQCBlock& block, ZQCInlinePage& inlinePage, ZQCFrame* frame);

    // Controls: CompiledControls.cpp

    static void AddInput(std::unique_ptr<ZQCObject> control, const BuildScope& scope);
    void BuildText(const ZQCPageElement& element, const BuildScope& scope);
    void BuildPicture(const ZQCPageElement& element, const BuildScope& scope);
    void BuildField(const ZQCPageElement& element, const BuildScope& scope);
    void BuildListBox(const ZQCPageElement& element, const BuildScope& scope);
    static void AddOption(ListFill& fill, const ZQCPageElement& entry);
    void BuildRadio(const ZQCPageElement& element, const BuildScope& scope);
    static void BuildCheckBox(const ZQCPageElement& element, const BuildScope& scope);
    static void BuildDatePicker(const ZQCPageElement& element, const BuildScope& scope);
    static void BuildLine(const ZQCPageElement& element, const BuildScope& scope);
    static void BuildReset(const ZQCPageElement& element, const BuildScope& scope);
    static void BuildSubmit(const ZQCPageElement& element, const BuildScope& scope);
    static void BuildButton(const ZQCPageElement& element, const BuildScope& scope);
    static void BuildFilePicker(const ZQCPageElement& element, const BuildScope& scope);
    static void BuildSecurityCode(const ZQCPageElement& element, const BuildScope& scope);
    static void BuildAnchor(const ZQCPageElement& element, const BuildScope& scope);
    static void BuildLinkGroup(const ZQCPageElement& element, const BuildScope& scope);

    // What sets up the page itself: CompiledPageSetup.cpp

    /// False when the page may not have that address.
    bool ApplyBase(const ZQCPageElement& element, ZQCFrame* frame);
    void ApplyAppUri(const ZQCPageElement& element, ZQCFrame* frame) const;
    void ApplyCookie(const ZQCPageElement& element, std::u16string_view value) const;
    static void ApplyPageStyle(const ZQCPageElement& element, ZQCFrame* frame);
    void ApplyTitle(const ZQCPageElement& element, const ZQCFrame* frame);
    void ApplyParam(const ZQCPageElement& element, ZQCFrame* frame);
    void ApplyPortalParam(const ZQCPageElement& element, const ZQCParamInfo& param);
    void ApplyJump(const ZQCPageElement& element);
    void ApplyAttachment(const ZQCPageElement& element, const BuildScope& scope);
    void ApplyInlineData(const ZQCPageElement& element) const;
    void ApplyHomeTabs(const ZQCPageElement& element, ZQCFrame* frame) const;

    BuildContext m_context;
    BuildOutcome m_outcome;
    ZQCObject* m_formOwner = nullptr;
    /// The frame's, which its tab pages show as well, though they are built without it.
    std::shared_ptr<ZQCImageTable> m_pictures;
    std::vector<Level> m_levels; ///< The outermost first.
};
