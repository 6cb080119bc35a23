/*
 * Walks the element tree of a page with a stack of its own instead of recursion, so that the work
 * can stop after any slice and go on later. Begin pushes the first level; BuildSome takes the next
 * child of the innermost level and lets BuildElement choose a handler; a handler for a container
 * pushes another level, which is finished before the walk returns to the siblings. Element and
 * hook counts lie in the shared build state, so their bounds hold beyond one call.
 */
#include "document/builders/CompiledPageBuilder.h"

#include "controls/CtrlLine.h"
#include "controls/text/CtrlTextEx.h"
#include "document/Form.h"
#include "document/builders/ContentControls.h"
#include "document/builders/ElementStyle.h"
#include "document/builders/LinkLists.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/Text.h"
#include "layout/Frame.h"
#include "platform/kernel/Debug.h"
#include "shell/LableCtrl.h"
#include "ui/LayoutLock.h"
#include "ui/Page.h"

#include <algorithm>
#include <utility>

namespace {

/// As a block's width: all of it, and set off from what is above.
constexpr int kSetOffWidth = -200;

/// How many stored inline trees may lie inside one another.
constexpr size_t kMaxInlineNesting = 4;

/// The "type" of a function element.
constexpr int kHistoryFunction = 1;

/// For an attribute whose values are those of an enumeration, up to `last`. Any other gives the first.
template <typename Enum>
Enum ReadEnum(const ZQCPageElement& element, AttrId id, Enum last)
{
    const int number = element.GetInt(id);
    return number >= 0 && number <= static_cast<int>(last) ? Enum{number} : Enum{};
}

// MakeBlockFor copies the answer into the new block, so one coloured block marks the blocks at
// every depth inside it.
bool HasBackground(const ZQCBlock& block)
{
    return block.m_fParentBack || (block.Is(ObjectType::Block) && block.m_crBack != kNoColor);
}

void SetIndentMargins(ZQCBlock& block)
{
    block.m_fCollapsible = true;
    block.SetMargins(Scale(4), Scale(2), Scale(4), Scale(4));
    block.m_nMaxWidth = ZQCBlock::kFullWidth;
}

void AddSeparator(ZQCBlock& container)
{
    // In an empty container there is nothing above to be set off from, so no line is added.
    if (!AsContainer(&container) || container.GetChildCount() == 0) return;
    ZQCCtrlLine* line = container.Append(std::make_unique<ZQCCtrlLine>());
    line->SetThickness(ZQCObject::kAutomatic);
    line->m_nFixedHeight = Scale(5);
    line->SetColor(kWhite);
}

std::unique_ptr<ZQCBlock> MakeBlockFor(const ZQCBlock& container)
{
    auto block = MakeContent<ZQCBlock>();
    block->m_fParentBack = HasBackground(container);
    return block;
}

/// The sizes of a block around a large picture are in scale units, those of any other in pixels.
void SetBlockSizes(ZQCBlock& block, const ZQCPageElement& element)
{
    const bool isPicture = element.GetFlag(AttrId::BigPic);
    const int unit = isPicture ? GetUnit() : 1;
    const int width = element.GetInt(AttrId::Width);
    // Percentages are stored as negative numbers, with kFullWidth as the lowest one allowed.
    // kSetOffWidth lies beyond it and so ends up as full width.
    const bool isPercentage = width < ZQCObject::kAutomatic;
    block.m_nMaxWidth =
        isPercentage ? std::max(width, ZQCBlock::kFullWidth) : ReadExtent(element, AttrId::Width, unit);
    block.m_nFixedHeight = ReadExtent(element, AttrId::Height, unit);

    block.m_style.nMargin = ReadSpace(element, AttrId::OSpace, 0, unit);
    block.m_nGapAfter = ReadSpace(element, AttrId::LnSpace, ZQCBlock::kDefaultSpacing);

    const int inner = ReadSpace(element, AttrId::ISpace, 0, unit);
    // Around a large picture the inner space becomes a margin on all four sides. In other blocks
    // it is the spacing of the style.
    if (isPicture) {
        block.SetMargins(inner, inner, inner, inner);
        block.m_nSpacing = 0;
    } else {
        block.m_style.nSpacing = inner;
    }
}

void SetUpBlock(ZQCBlock& block, const ZQCPageElement& element)
{
    ApplyCommonSettings(block, element);
    SetBlockSizes(block, element);
    // Must follow SetBlockSizes, as it replaces the maximum width and the margins set there.
    if (element.GetFlag(AttrId::Shrink)) {
        SetIndentMargins(block);
        block.m_fExpandOnFocus = element.GetFlag(AttrId::Collapse);
    }
    block.SetBlockType(ReadEnum(element, AttrId::Select, BlockType::Header));
    block.m_nFrameStyle = ReadEnum(element, AttrId::Border, FrameStyle::Box);
    block.m_crBack = element.GetColor(AttrId::BgColor).value_or(kNoColor);
    block.m_crFrame = element.GetColor(AttrId::Color).value_or(kNoColor);
    block.m_nAlign = ReadAlignment(element);

    if (const std::u16string& link = element.GetText(AttrId::Link); !link.empty()) {
        block.SetItemData(MakeLinkItem(link));
        // The item data is the link set on the line before, so the cast finds an ItemLink.
        block.GetItemData()->As<ItemLink>()->isLargePicture = element.GetFlag(AttrId::BigPic);
    }
}

// For a section the check state says whether it is shown. Tab pages use the same mechanism.
void MakeSection(ZQCBlock& block, bool shown)
{
    block.m_fHideable = true;
    block.m_nMarginBottom = Scale(4);
    block.SetCheckState(shown);
}

void GiveSection(ZQCBlock& header, ZQCBlock& section)
{
    // The section copies the header's state at this moment, so the header's check state must be
    // set before the two are joined.
    MakeSection(section, header.IsChecked());
    header.m_pSection = &section;
}

ZQCBlock& AddFullWidthBlock(ZQCBlock& container)
{
    ZQCBlock* block = container.Append(MakeBlockFor(container));
    block->m_nMaxWidth = ZQCBlock::kFullWidth;
    block->m_nAlign = Align::Left | Align::Top;
    return *block;
}

} // namespace

BuildOutcome CompiledPageBuilder::Build(const ZQCPageElement& parent, const BuildScope& scope)
{
    Begin(parent, scope);
    // One pass may not be enough, even at this size: list options count towards a pass but not
    // towards the page's total.
    while (!BuildSome(kMaxElements)) {
    }
    return TakeOutcome();
}

void CompiledPageBuilder::Begin(const ZQCPageElement& parent, const BuildScope& scope)
{
    // Fixed for the whole walk: forms inside tab pages, whose scope has no frame, still go to the
    // same owner.
    m_formOwner = scope.frame ? scope.frame : scope.container;
    m_pictures = scope.frame ? scope.frame->GetAttachment() : nullptr;
    // Drops what an unfinished earlier walk has left.
    m_levels.clear();
    BuildChildren(parent, scope);
}

bool CompiledPageBuilder::BuildSome(int count)
{
    const LayoutLock lock;
    // Between two slices the containers may have been emptied or destroyed, so this must come
    // before any level is used.
    LeaveClearedLevels();
    for (int built = 0; built < count && !m_levels.empty();) {
        Level& level = m_levels.back();
        const std::vector<ZQCPageElement>& children = level.parent->GetChildren();
        // Leaving a finished level costs nothing of the count.
        if (level.next == children.size()) {
            m_levels.pop_back();
            continue;
        }
        // Options are limited by the slice alone. They do not raise m_elementCount, and the list
        // box itself was counted once.
        if (level.list) {
            AddOption(*level.list, children[level.next++]);
            ++built;
            continue;
        }
        // Clearing the stack makes this and later calls report the end. What has been built so far
        // stays.
        if (m_context.state.m_elementCount >= kMaxElements) {
            m_levels.clear();
            break;
        }
        ++m_context.state.m_elementCount;
        ++built;

        // The element may add levels, which moves this one.
        const size_t index = m_levels.size() - 1;
        const ZQCPageElement& element = children[level.next++];
        // Scope and header are copies, as a push may move the vector's storage. The element lies
        // in the tree and is not affected.
        const BuildScope scope = level.scope;
        ZQCBlock* header = level.header;
        // Set anew for each element, because the level of a tab page may differ from the one
        // around it.
        m_context.nested = level.nested;
        BuildElement(element, scope, header);
        // The header is written back by index, so handlers may push levels but must not remove
        // any.
        m_levels[index].header = header;
        // A page that only stands for a WML page has nothing more to show.
        if (m_outcome.wapUrl) m_levels.clear();
    }
    return m_levels.empty();
}

void CompiledPageBuilder::BuildChildren(const ZQCPageElement& parent, const BuildScope& scope)
{
    const LiveRef container = LiveRegistry::Get().Find(scope.container);
    // Nothing is built here, the level is only pushed. When several are pushed in a row, the last
    // is built first. The parent is not owned and must outlive the level.
    m_levels.push_back({&parent, 0, scope, container, scope.container->GetClearings(), m_context.nested,
                        nullptr, nullptr, nullptr, nullptr});
}

void CompiledPageBuilder::BuildStoredTree(std::shared_ptr<const ZQCPageElement> tree,
                                          const ZQCInlinePage& inlinePage, const BuildScope& scope)
{
    BuildChildren(*tree, scope);
    m_levels.back().inlinePage = &inlinePage;
    // Moved last, since the level was made from *tree. The level's share keeps the elements alive
    // even if the inline page replaces its tree meanwhile.
    m_levels.back().tree = std::move(tree);
}

bool CompiledPageBuilder::IsBuilding(const ZQCInlinePage& inlinePage) const
{
    // Compares addresses, over the open levels only: once a stored tree is finished, the same page
    // may be shown again in a later block.
    return std::ranges::count(m_levels, &inlinePage, &Level::inlinePage) > 0;
}

void CompiledPageBuilder::LeaveClearedLevels()
{
    // The levels inside an emptied container build into what it held, which has gone as well.
    const LiveRegistry& registry = LiveRegistry::Get();
    // Finds the outermost emptied level and erases from there inwards. IsAlive is asked first,
    // because GetClearings must not be called on a destroyed container.
    m_levels.erase(std::ranges::find_if(m_levels,
                                        [&](const Level& level) {
                                            return registry.IsAlive(level.container) &&
                                                   level.scope.container->GetClearings() != level.clearings;
                                        }),
                   m_levels.end());
    // Runs after the erasure: a container that went along with the contents of an emptied one is
    // no longer on the stack, so it does not end the walk.
    if (!std::ranges::all_of(m_levels, [&](const Level& level) { return registry.IsAlive(level.container); }))
        m_levels.clear();
}

void CompiledPageBuilder::BuildElement(const ZQCPageElement& element, const BuildScope& scope,
                                       ZQCBlock*& header)
{
    // clang-format off
    switch (element.GetId()) {
    case ElementId::Block:      BuildBlock(element, scope, header); break;
    case ElementId::Form:       BuildForm(element, scope); break;
    case ElementId::Tab:        BuildTabPages(element, scope); break;
    case ElementId::Func:       BuildFunction(element, scope); break;
    // Adds nothing of its own; its children go into the same scope.
    case ElementId::A:          BuildChildren(element, scope); break;

    case ElementId::Txt:        BuildText(element, scope); break;
    case ElementId::Img:        BuildPicture(element, scope); break;
    case ElementId::Line:       BuildLine(element, scope); break;
    case ElementId::Anchor:     BuildAnchor(element, scope); break;
    case ElementId::LinkGroup:  BuildLinkGroup(element, scope); break;
    case ElementId::Field:      BuildField(element, scope); break;
    case ElementId::ListBox:    BuildListBox(element, scope); break;
    case ElementId::Radio:      BuildRadio(element, scope); break;
    case ElementId::CheckBox:   BuildCheckBox(element, scope); break;
    case ElementId::DatePicker: BuildDatePicker(element, scope); break;
    case ElementId::Reset:      BuildReset(element, scope); break;
    case ElementId::Submit:     BuildSubmit(element, scope); break;
    case ElementId::Button:     BuildButton(element, scope); break;
    case ElementId::FilePicker: BuildFilePicker(element, scope); break;
    case ElementId::SecCode:    BuildSecurityCode(element, scope); break;

    // The application address is read only when the page was allowed its base address.
    case ElementId::Base:       if (ApplyBase(element, scope.frame)) ApplyAppUri(element, scope.frame); break;
    case ElementId::Cookie:     ApplyCookie(element, Trimmed(element.GetText(AttrId::Value))); break;
    case ElementId::Page:       ApplyPageStyle(element, scope.frame); break;
    case ElementId::Title:      ApplyTitle(element, scope.frame); break;
    case ElementId::Param:      ApplyParam(element, scope.frame); break;
    case ElementId::Jump:       ApplyJump(element); break;
    case ElementId::Attachment: ApplyAttachment(element, scope); break;
    case ElementId::Data:       ApplyInlineData(element); break;
    case ElementId::TabData:    ApplyHomeTabs(element, scope.frame); break;
    case ElementId::DpMenu:     if (scope.frame) BuildDropMenu(element, *scope.frame); break;

    // Other elements are skipped with their children. Options and tab pages also end here when
    // they stand outside their list or tab element.
    default: break;
    }
    // clang-format on
}

// The scope is a copy, so the form holds for the children and not for later siblings. A form
// inside another takes over for its own children.
void CompiledPageBuilder::BuildForm(const ZQCPageElement& element, BuildScope scope)
{
    ZQCForm* form = m_formOwner->AddForm(std::make_unique<ZQCForm>());
    form->SetAction(element.GetText(AttrId::Link));
    form->SetCharset(element.GetText(AttrId::Charset));
    if (element.HasAttr(AttrId::Method)) form->m_nMethod = FormMethod{element.GetUnsigned(AttrId::Method)};
    form->m_nEnctype = element.GetUnsigned(AttrId::EncType, ZQCForm::kNoEnctype);

    scope.form = form;
    BuildChildren(element, scope);
}

void CompiledPageBuilder::BuildBlock(const ZQCPageElement& element, const BuildScope& scope,
                                     ZQCBlock*& header)
{
    // The block itself is left out here, with its link and colours, and a waiting header goes on
    // waiting.
    if (scope.depth >= kMaxBlockDepth) {
        BuildChildren(element, scope);
        return;
    }
    // The line has to be in the container before the block is appended, to lie above it.
    if (element.GetInt(AttrId::Width) == kSetOffWidth) AddSeparator(*scope.container);

    ZQCBlock* block = scope.container->Append(MakeBlockFor(*scope.container));
    SetUpBlock(*block, element);
    if (scope.frame && element.GetFlag(AttrId::Focus)) scope.frame->m_pFocusBlock = block;

    // A header waits for the next sibling block that is not one. With header H, then blocks A and
    // B, A becomes the section of H and B stays an ordinary block. Other elements in between do
    // not matter, and a second header replaces the first.
    if (block->GetBlockType() == BlockType::Header) {
        block->SetCheckState(element.GetFlag(AttrId::Collapse));
        header = block;
    } else if (header) {
        GiveSection(*std::exchange(header, nullptr), *block);
    }
    FillBlock(element, {block, scope.form, scope.frame, scope.depth + 1});
}

void CompiledPageBuilder::FillBlock(const ZQCPageElement& element, const BuildScope& inside)
{
    const std::u16string& name = element.GetText(AttrId::Load);
    ZQCInlinePageMgr& manager = ZQCInlinePageMgr::GetInstance();
    if (!name.empty()) DebugPrint("data--%s--\nstatus %d\n", name, manager.IsLoggedIn());

    // Pages from elsewhere get no inline page, whatever name they load, and show the element's own
    // children.
    ZQCInlinePage* inlinePage = m_context.origin.IsPortal() ? manager.FindPage(name) : nullptr;
    if (inlinePage) {
        DebugPrint("GetPage successfully\n");
        HookBlock(*inside.container, *inlinePage, inside.frame);
    }

    // A stored tree may load its own page again, directly or through others.
    const auto openTrees =
        std::ranges::count_if(m_levels, [](const Level& level) { return level.tree != nullptr; });
    // If P's stored tree loads Q and Q's loads P again, P is already on the stack, so that inner
    // block gets its own children. The count stops longer chains at four open trees.
    const bool showsStoredTree = inlinePage && m_context.nested &&
                                 static_cast<size_t>(openTrees) < kMaxInlineNesting &&
                                 !IsBuilding(*inlinePage);
    if (!showsStoredTree)
        BuildChildren(element, inside);
    else if (InlineTree tree = inlinePage->GetInlinePage(!manager.IsLoggedIn()))
        BuildStoredTree(std::move(tree), *inlinePage, inside);
}

void CompiledPageBuilder::BuildTabPages(const ZQCPageElement& element, const BuildScope& scope)
{
    // Unlike a block that lies too deep, the whole tab element is dropped with its pages.
    if (scope.depth >= kMaxBlockDepth) return;

    ZQCLableCtrl* strip = scope.container->Append(MakeContent<ZQCLableCtrl>(TabStyle::Plain));
    std::vector<std::pair<const ZQCPageElement*, ZQCBlock*>> pages;
    int selected = 0;
    for (const ZQCPageElement& subPage : element.GetChildren()) {
        const std::u16string& label = subPage.GetText(AttrId::Label);
        // A page without a label gets no tab, and its content is not built.
        if (subPage.GetId() != ElementId::SubPage || label.empty()) continue;
        if (strip->GetTabCount() == kMaxTabs) break;

        ZQCBlock* tabPage = scope.container->Append(MakeContent<ZQCBlock>());
        tabPage->m_fPlainSection = true;
        MakeSection(*tabPage, false);
        const int tab = strip->AddTab(label);
        strip->SetTabData(tab, tabPage);
        // The mere presence of the attribute counts, whatever its value. If several pages have it,
        // the last wins; if none has, the first tab is selected.
        if (subPage.HasAttr(AttrId::Checked)) selected = tab;
        pages.emplace_back(&subPage, tabPage);
    }
    strip->SetCurSel(selected, TabChange::Silent);
    if (ZQCBlock* shown = AsPlainBlock(strip->GetTabData(selected))) shown->SetCheckState(true);

    // Tab pages are the server's own, also on a saved page: their inline pages and login params count. The
    // first page's children are built first.
    const bool nested = std::exchange(m_context.nested, false);
    // Pushed in reverse because the stack is worked off from its end: pages 1, 2, 3 are pushed as
    // 3, 2, 1.
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        BuildChildren(*page->first, {page->second, scope.form, nullptr, scope.depth + 1});
    m_context.nested = nested;
}

void CompiledPageBuilder::BuildFunction(const ZQCPageElement& element, const BuildScope& scope)
{
    if (element.GetInt(AttrId::Type) != kHistoryFunction) return;

    ZQCBlock& header = AddFullWidthBlock(*scope.container);
    header.SetBlockType(BlockType::Header);
    header.AddChild(std::make_unique<ZQCCtrlTextEx>(u"最近浏览"));

    ZQCBlock& body = AddFullWidthBlock(*scope.container);
    body.m_nSpacing = 0;
    GiveSection(header, body);
    BuildHistoryBlock(body);
    // The history is built at once and outside the walk, so its entries are added to the page's
    // total by hand.
    m_context.state.m_elementCount += body.GetChildCount();
    HookBlock(body, g_ThisHistoryPage, scope.frame);
}

void CompiledPageBuilder::HookBlock(ZQCBlock& block, ZQCInlinePage& inlinePage, ZQCFrame* frame)
{
    // The 50th block is still hooked, the 51st is not. It keeps what it shows but no longer
    // follows its inline page.
    if (++m_context.state.m_hookCount > kMaxHooks) return;

    const int tab = frame ? frame->GetCurTabIndex() : ZQCFrame::kNoTab;
    auto hook = std::make_shared<ZQCInlineHook>(m_context.page, frame, tab, block);
    inlinePage.Hook(*hook);
    // The inline page was given a reference, and the block takes over the shared pointer, which
    // keeps the hook alive after this method returns.
    block.SetInlineHook(std::move(hook));
}
