#pragma once

#include "foundation/Scale.h"
#include "layout/ParagraphList.h"
#include "ui/ItemStyle.h"
#include "ui/Object.h"

#include <limits>

class ZQCBlock;
class ZQCContainer;
struct ZQCInlineHook;

/// The values are those of a compiled page's "select" attribute.
enum class BlockType {
    Plain,
    Group, ///< Shows the focus as a frame around it, until it is entered.
    Link,  ///< Is one link as a whole.
    Header ///< Shows and hides its section.
};

enum class FrameStyle { None, Rule, Box };

/// The state of a collapsible block.
enum class Expansion {
    Collapsed,
    ByPen, ///< Was opened by the press that is still going on.
    ByKey
};

/// The state of a section, and of its header.
enum class CheckState { Hidden, Shown };

/// A pointer to a block that becomes null when the block is removed or destroyed.
class BlockRef {
public:
    BlockRef(ZQCBlock* block = nullptr); // NOLINT(google-explicit-constructor): stands in for a pointer.

    ZQCBlock* Get() const { return m_block.lock().get(); }

private:
    std::weak_ptr<ZQCBlock> m_block;
};

/// The box that page content is made of. It owns its children, sets them in lines, paints a background
/// behind them and passes the focus, the pen and text searches on to them. See README.md.
///
/// m_nMaxWidth is the width asked for: pixels, a percentage as a negative number, or kAutomatic. A size
/// that is asked for has the border (`m_style.nMargin`) around it; an automatic one holds the margins too.
class ZQCBlock : public ZQCObject {
public:
    /// For m_nMaxWidth: all the width that there is.
    static constexpr int kFullWidth = -100;
    /// For m_nSpacing and m_nGapAfter.
    static constexpr int kDefaultSpacing = -1;
    static constexpr int kNoChild = -1;

    ZQCBlock() : ZQCBlock(ObjectType::Block) {}
    ~ZQCBlock() override;

    void OnRemoved() override;

    // Children

    /// Returns the child's index, or kNoChild for null. The focus and the pen stay where they are.
    virtual int AddChild(std::unique_ptr<ZQCObject> child, ChildOrder order = ChildOrder::Last);

    /// AddChild for a caller that wants the child back rather than its index.
    template <typename T>
    T* Append(std::unique_ptr<T> child)
    {
        T* added = child.get();
        AddChild(std::move(child));
        return added;
    }

    /// Null for an index that names no child.
    ZQCObject* GetChild(int index) const;
    /// The innermost object, laid out and shown, that is the first to reach below `top` within the band from
    /// `top` to `bottom`, in the page's coordinates; null when there is none.
    ZQCObject* FindFirstBelow(int top, int bottom) const;
    int GetChildCount() const { return Count(m_vecChildren); }
    /// Discards every child. One of them may be in the middle of a handler.
    virtual void ClearContent();
    /// Changes with each ClearContent: what was built into the block before is gone once it has.
    unsigned GetClearings() const { return m_nClearings; }

    // Attributes

    /// Groups and headers get margins of their own.
    void SetBlockType(BlockType type);
    BlockType GetBlockType() const { return m_nBlockType; }
    /// The first state of a header or a section; set m_fHideable before. Nothing is laid out again.
    void SetCheckState(bool shown);
    bool IsChecked() const { return m_nCheck == CheckState::Shown; }
    /// Shows or hides a section and moves what follows it.
    void SetShown(bool shown);
    bool IsCollapsed() const { return m_fCollapsible && m_nExpand == Expansion::Collapsed; }
    /// The block lets go of the hook when it is removed; the hook's destructor unhooks it.
    void SetInlineHook(std::shared_ptr<ZQCInlineHook> hook) { m_pInlineHook = std::move(hook); }
    void SetMargins(int left, int top, int right, int bottom);
    void SetFont(int fontCode) override;
    /// The gap between lines: m_nSpacing, or the user's setting.
    int GetSpacing() const;

    // Layout

    void ReCalc(HDC hdc, bool force) override;
    void ClearReCalc() override;
    int GetMaxWidth(bool inner) const override;
    /// The narrowest that the block, as it is laid out now, could be squeezed.
    int GetMinWidth() const;

    /// All that a late change needs: measures `changed`, a child or the block itself, again, sets its
    /// paragraph anew and moves what follows, here and in every block around. The caller redraws.
    void AdjustPos(ZQCObject* changed) override;
    void AdjustPos(ZQCObject* changed, int growth) override;
    /// While the block is being measured again: whether something inside it changed, rather than the
    /// block itself (opening, closing, shown or hidden).
    bool IsChangedWithin() const { return m_pAdjustChild != nullptr; }
    int AdjustPos(HDC hdc) override;

    void Paint(HDC hdc) override;

    // Pen and keys

    bool HitTest(int x, int y) const override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void CancelPen() override;
    ZQCObject* GetCurObj() override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;

    // Focus

    /// Whether the focus goes through to a child instead of resting on the block as a whole.
    bool PassesFocus() const;
    bool CanFocus() const override;
    void SetFocus() override;
    void KillFocus() override;
    void SetFocusFrom(Direction direction) override;
    void SetSelfFocus(ZQCObject* child) override;
    void SetFocusIndex(int childIndex) override;
    void FocusAndActivate(bool backward) override;
    void Activate(bool byPen) override;
    void Deactivate() override;
    ZQCObject* GetFocusObj() override;
    ZQCObject* GetNextFocus() override;
    ZQCObject* GetPrevFocus() override;
    int FindFocusInView(bool fromEnd) override;
    bool CanEnter() const override;
    void EnterBlock() override;
    void LeaveBlock() override;
    bool IsEnterBlock(bool real) const override;

    // Text

    int FindText(std::u16string_view text, ZQCTextMatch*& first) override;
    ZQCTextMatch* GetNextLink(ZQCTextMatch*& current, ZQCTextMatch*& first) override;
    ZQCTextMatch* GetPrevLink(ZQCTextMatch*& current, ZQCTextMatch*& first) override;
    void ClearSelection(bool withChildren) override;
    bool HasSelText() const override;
    void GetSelText(std::u16string& text) const override;
    /// Appends the text of the runs below the block, without hidden sections and nested containers.
    void CollectText(std::u16string& text, bool visibleOnly) const;
    ZQCObject* FindAnchor(std::u16string_view name) override;
    ZQCObject* FindByName(std::u16string_view name) override;

    // The builders set these directly, before the block is laid out.

    ZQCItemStyle m_style; ///< Its nMargin is the block's border.
    int m_nMarginLeft = Scale(3);
    int m_nMarginRight = Scale(3);
    int m_nMarginTop = Scale(3);
    int m_nMarginBottom = Scale(3);
    int m_nSpacing = kDefaultSpacing;  ///< Between the block's own lines.
    int m_nGapAfter = kDefaultSpacing; ///< Below the block, in place of its parent's spacing.
    COLORREF m_crBack = kNoColor;
    COLORREF m_crFrame = kNoColor;
    FrameStyle m_nFrameStyle = FrameStyle::None;
    BlockRef m_pSection;          ///< Of a header.
    bool m_fCollapsible = false;  ///< Shows only its first line until it is expanded. Set before adding.
    bool m_fExpandOnFocus = true; ///< Otherwise it takes a tap or Enter to expand it.
    bool m_fHideable = false;     ///< Is a section.
    bool m_fPlainSection = false; ///< A section without the skin's section background.
    bool m_fParentBack = false;   ///< A block around this one paints a background.
    bool m_fLayoutHidden = false; ///< Is laid out even while it is hidden.

protected:
    explicit ZQCBlock(ObjectType type);

    ZQCObject* FocusedChild() const { return GetChild(m_itFocus); }
    ZQCObject* PressedChild() const { return GetChild(m_itPen); }
    int IndexOf(const ZQCObject* child) const;
    /// What the children's vector holds beyond `slotsBefore` slots, for the footprint.
    ptrdiff_t CountSlotBytes(size_t slotsBefore) const;

    /// Sets paragraphs, from where the last call stopped, until one ends below `limit` or the flow has passed
    /// it within one. True when there are none left.
    bool LayoutLines(HDC hdc, int limit = std::numeric_limits<int>::max());
    /// Sets the paragraph that holds `child` again, if it has been set, and moves the later ones.
    void ReflowParagraph(HDC hdc, const ZQCObject* child);
    /// From the top margin to the bottom of the last child that is laid out.
    int GetFlowHeight() const;
    /// `child` is a block whose children have changed since it was laid out.
    virtual void OnChildStale(ZQCBlock& child);

    /// The children that may lie in `area`, which is in the page's coordinates.
    ChildRange GetChildrenIn(const RECT& area) const;
    /// The first child that takes the pen at a point of the children's coordinates, or kNoChild.
    int FindChildAt(POINT point) const;

    /// The next child after `from` that is placed and can take the focus, or kNoChild. With `byRow` it is
    /// the one in the next row that is nearest in x.
    int FindFocusable(int from, Direction direction, bool byRow = false) const;
    /// The first focusable child that is wholly in `view` or, failing that, the last that is partly.
    int FindVisibleFocusable(const RECT& view, Direction direction) const;
    /// While Up or Down is held, the focus goes by rows.
    static bool IsArrowHeld();
    /// The index that a walk in `direction` starts at.
    int FirstIndex(Direction direction) const;
    /// Hands the focus to a child while the view has `scrollAhead` still to go.
    void FocusChildFrom(int index, Direction direction, int scrollAhead);

    std::vector<std::unique_ptr<ZQCObject>> m_vecChildren;
    ParagraphList m_paragraphs;
    int m_itFocus = kNoChild; ///< The index of the child that holds the focus.
    int m_itPen = kNoChild;   ///< The index of the child under the pen.

private:
    unsigned m_nClearings = 0;
    friend class BlockPainter;
    friend class BlockRef;
    friend class LineFlow;

    /// What the block measured when it was laid out in all of the width that it was offered.
    struct NaturalWidth {
        int offered = 0;
        int width = 0;
        int minimum = 0;
    };

    bool IsHiddenSection() const { return m_fHideable && !IsChecked(); }
    ZQCBlock* GetParentBlock() const;
    ZQCContainer* GetContainer() const;
    void MarkStale();

    // BlockLayout.cpp
    int GetRequestedWidth() const { return m_fittedWidth.value_or(m_nMaxWidth); }
    int GetContentWidth() const;
    int GetCollapsedHeight() const;
    bool ShowsLines() const { return !IsHidden() || m_fLayoutHidden; }
    int GetPercentOf(int width) const;
    void FitInto(HDC hdc, int room, int lineWidth);
    NaturalWidth MeasureNaturalWidth(HDC hdc);
    void LayOutAt(HDC hdc, std::optional<int> width);
    void Remeasure(HDC hdc);
    bool IsPictureBlock() const;
    void AlignPicture();
    void UpdateSize();

    // BlockFocus.cpp
    void Toggle();
    void OfferExpansion();
    void ActivateChildFrom(int index, Direction direction);

    // BlockInput.cpp
    bool OnArrowKey(int key, Direction direction);
    int FindFirstInReach(const RECT& view, Direction direction) const;
    void MoveFocusTo(int index, const RECT& view, Direction direction);
    int ScrollTowards(const RECT& target, const RECT& view, Direction direction);
    void OnEnter();
    void OnEnterInside();
    bool OpenIfArmed();
    void ToggleSection();
    void ScrollHeaderTo(int target, const ZQCContainer& container) const;
    void PressChild(POINT point);
    void Release(int x, int y);

    // BlockText.cpp
    ZQCTextMatch* StepMatch(Direction direction, ZQCTextMatch*& current, ZQCTextMatch*& first);

    BlockType m_nBlockType = BlockType::Plain;
    Expansion m_nExpand = Expansion::Collapsed;
    CheckState m_nCheck = CheckState::Hidden;
    bool m_fExpandArmed = false; ///< The next Enter expands the block.
    bool m_fPenOnCollapsed = false;
    bool m_fScrolledToSection = false; ///< The view was scrolled to show this header's section.
    int m_nPenDownHeight = 0;
    int m_nHeaderTop = 0; ///< The header's y on the page before that scroll.
    int m_nLineHeight = 0;

    std::optional<int> m_fittedWidth; ///< The parent's flow has put this in m_nMaxWidth's place.
    std::optional<int> m_lineWidth;   ///< The width for which the paragraphs were set.
    std::vector<NaturalWidth> m_naturalWidths;
    const ZQCObject* m_pAdjustChild = nullptr; ///< While a late change is being measured.

    std::shared_ptr<ZQCInlineHook> m_pInlineHook;
    std::shared_ptr<ZQCBlock> m_self; ///< Owns nothing; what a BlockRef watches.
};

/// The object as a block, unless it is something else or a container.
inline ZQCBlock* AsPlainBlock(ZQCObject* object)
{
    return object && object->Is(ObjectType::Block) ? static_cast<ZQCBlock*>(object) : nullptr;
}

/// Whether a child is laid out, not hidden, and level with some of `area` of the page. Left and right do not
/// count: those of a wrapped text run are only its last line's.
bool IsShowingIn(const ZQCObject& child, const RECT& area);
