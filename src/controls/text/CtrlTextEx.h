#pragma once

#include "controls/text/TextMatch.h"
#include "platform/gdi/Font.h"
#include "ui/Object.h"

struct ZQCTextState;

/// A text run: one string in one style, plain or a link, and the only object that breaks itself across
/// lines. Until LayoutText cuts it into pieces it is one line that fills its rectangle.
class ZQCCtrlTextEx : public ZQCObject {
public:
    /// The characters from `start` up to `end`.
    struct Range {
        int start = 0;
        int end = 0;

        int Length() const { return end - start; }
        bool IsEmpty() const { return end <= start; }
        Range Within(Range other) const { return {std::max(start, other.start), std::min(end, other.end)}; }
        bool operator==(const Range&) const = default;
    };

    /// What the run puts on one line. The rectangle is in the coordinates of the run's own.
    struct Piece {
        Range range;
        RECT rect;
    };

    explicit ZQCCtrlTextEx(std::u16string_view text = {});

    /// Drops the pieces, the matches and the selection. A run that has been placed asks its parent to set
    /// its paragraph again, as a picture does that arrives late.
    void SetText(std::u16string text);
    const std::u16string& GetText() const { return m_strText; }

    // Layout

    /// The size of the whole text on one line, with a link's margins. Sets m_nTextHeight.
    SIZE Measure();

    /// Cuts the text into pieces, after Measure. The first one gets what the run's rectangle leaves of the
    /// current line, and is left out when nothing fits there; the others get whole lines between m_nWrapLeft
    /// and m_nWrapRight. The run then reaches down to its last piece and has that piece's left and right
    /// edges, so it may be without width and still show text.
    void LayoutText(int align);
    void DeleteLinePieces() { m_vecPieces.clear(); }
    /// The word space that the line flow leaves before the run when m_fBlankBefore is set.
    int GetBlankWidth() const;
    const std::vector<Piece>& GetPieces() const { return m_vecPieces; }

    /// The first piece's rectangle, or the run's when it has no pieces. The line flow may move it sideways.
    RECT& GetFirstLineRect() { return m_vecPieces.empty() ? m_rcItem : m_vecPieces.front().rect; }

    /// Places the last piece alone, and the run with it when that is its only line.
    void SetItemRect(int x, int y, int width, int height) override;
    /// Takes all the pieces along.
    void Move(int x, int y, int width, int height) override;
    void ClearReCalc() override;

    /// The first character of the first line in view; nothing when no line is.
    std::optional<int> GetFirstVisibleChar() const;
    /// The line that holds a character, in the page's coordinates.
    RECT GetCharRect(int index) const;

    // Painting and input

    /// In select mode this also takes the selection from the rectangle that the user is dragging.
    void Paint(HDC hdc) override;
    bool HitTest(int x, int y) const override;
    void OnLButtonUp(int x, int y) override;
    bool OnKeyUp(int key) override;

    // Find in page

    /// Occurrences do not overlap, and only the case of the letters a to z is ignored.
    int FindText(std::u16string_view text, ZQCTextMatch*& first) override;
    void ClearMatches() { m_vecMatches.clear(); }

    /// One step of a walk over a page's runs, which starts with both arguments null. `first` takes the first
    /// match that the walk meets and `current` the current one; the match after that is the result.
    ZQCTextMatch* GetNextLink(ZQCTextMatch*& current, ZQCTextMatch*& first) override;
    /// The same for a walk from the end of the page.
    ZQCTextMatch* GetPrevLink(ZQCTextMatch*& current, ZQCTextMatch*& first) override;

    // Selecting and copying

    /// An empty range selects nothing.
    void SetSelRange(Range range);
    void ClearSelection(bool /*withChildren*/) override { SetSelRange({}); }
    bool HasSelText() const override { return m_fSelected; }
    /// Starts a new line unless the run lies beside those collected since ResetSelTextLine.
    void GetSelText(std::u16string& text) const override;

    /// Appends all the text, or the lines in view, on a line of its own unless the run is inline.
    void AppendText(std::u16string& text, bool visibleOnly) const;

    // The builders set these.

    COLORREF m_crText = kNoColor;
    COLORREF m_crBack = kNoColor;
    COLORREF m_crHighlight = kNoColor; ///< Marks a link that has been read ahead; no skin overrides it.
    bool m_fBold = false;
    bool m_fUnderline = false;
    bool m_fLink = false; ///< Looks like a link. It takes m_fInteractive to act like one.
    bool m_fNoBreak = false;
    /// A word space parts the run from what stands before it on its line. None is left where it starts a
    /// line.
    bool m_fBlankBefore = false;

    // The line flow sets these.

    int m_nTextHeight = 0;
    int m_nWrapLeft = 0;
    int m_nWrapRight = 0;

private:
    HFONT GetFont() const;
    int GetLinkMargin() const;
    int GetTextWidth();
    Range Whole() const { return {0, Count(m_strText)}; }
    std::u16string_view TextOf(Range range) const;
    void WrapText(int align);

    /// A line is a piece, or the whole run when it has none. `top` and `bottom` are rows of the parent, and
    /// a line that only touches one of them counts.
    std::vector<Piece> GetLinesBetween(int top, int bottom) const;
    std::vector<Piece> GetLines() const;
    std::vector<Piece> GetLinesInView() const;
    /// Those of the lines that the paint will draw.
    void PrepareGlyphs(HDC hdc, POINT shift, std::span<const Piece> lines) const;
    /// From the parent's coordinates to the page's.
    POINT GetPageShift() const;
    /// Where a line's characters are, which is inside a link's margins.
    RECT GetTextRect(const Piece& line, POINT shift) const;

    void AppendBlank(std::u16string& text) const;
    bool ShowsFocus() const;
    ZQCTextState GetTextState() const;
    void PaintText(HDC hdc, Range range, const RECT& rect) const;
    void UpdateSelection(POINT shift);

    std::u16string m_strText;
    std::vector<Piece> m_vecPieces;         ///< From top to bottom.
    std::vector<ZQCTextMatch> m_vecMatches; ///< In the order of the text.
    Range m_selection;
    int m_nTextWidth = 0; ///< 0 until it is measured.
};

/// Call before collecting a selection with GetSelText.
void ResetSelTextLine();
