/*
 * Paints a run's visible lines in the colours that the skin, the builders, the find bar and the
 * dragged selection call for. Paint renews the selection, sets the font and the run's colours,
 * picks the lines to show and has their glyphs prepared before it draws them. PaintText draws a
 * line in one go when the run has no matches to show and the line no selection; otherwise
 * LineWriter cuts it into stretches. Positions count from the start of the run's text, not of the
 * line, in pieces, matches and selection alike.
 */
#include "controls/PlainLook.h"
#include "controls/text/CtrlTextEx.h"
#include "foundation/Options.h"
#include "foundation/Scale.h"
#include "platform/gdi/GlyphCache.h"
#include "ui/Drawing.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"

namespace {

constexpr COLORREF kMarkedBack = WebColor(0x840000);
constexpr COLORREF kCurrentMatchText = WebColor(0x00FF00);
constexpr COLORREF kOtherMatchText = WebColor(0xFF0000);
constexpr COLORREF kOtherMatchBack = WebColor(0x00FFFF);

ZQCTextState StateOf(COLORREF text, COLORREF back)
{
    ZQCTextState state;
    // Without a back colour the text is drawn over what is there already.
    state.isOpaque = back != kNoColor;
    state.crText = text;
    state.crBack = back;
    return state;
}

ZQCTextState SelectionState()
{
    const auto look = ZQCSkin::GetInstance().GetWidgetState(u"select_area");
    return look ? ZQCTextState(look) : StateOf(kWhite, kMarkedBack);
}

ZQCTextState MatchState(bool isCurrent)
{
    const ZQCSkin& skin = ZQCSkin::GetInstance();
    const auto current = skin.GetWidgetState(u"find_word", WidgetState::Hover);
    const auto other = skin.GetWidgetState(u"find_word");
    // A skin counts only if it has both looks, so its colours do not mix with the plain ones.
    if (current && other) return ZQCTextState(isCurrent ? current : other);
    return isCurrent ? StateOf(kCurrentMatchText, kMarkedBack) : StateOf(kOtherMatchText, kOtherMatchBack);
}

/// Writes a line from left to right in stretches of different colours.
class LineWriter {
public:
    LineWriter(HDC hdc, std::u16string_view text, int start, const RECT& rect)
        : m_hdc(hdc), m_text(text), m_next(start), m_rest(rect)
    {
    }

    void WriteUpTo(int end, const ZQCTextState& state = {})
    {
        if (end <= m_next) return;
        const std::u16string_view stretch = m_text.substr(m_next, end - m_next);
        // The caller must have selected the run's font, as the width of each stretch decides where
        // the next one starts.
        m_rest.right = m_rest.left + GetTextExtentPoint(m_hdc, stretch).cx;

        const ScopedTextState colors(m_hdc, state);
        DrawText(m_hdc, stretch, m_rest, DT_VCENTER);
        m_rest.left = m_rest.right;
        m_next = end;
    }

    /// Like WriteUpTo, with the matches on the way highlighted.
    void WriteWithMatches(int end, std::span<const ZQCTextMatch> matches)
    {
        auto match = std::ranges::upper_bound(matches, m_next, {}, &ZQCTextMatch::m_nEnd);
        for (; match != matches.end() && match->m_nStart < end; ++match) {
            WriteUpTo(match->m_nStart);
            WriteUpTo(std::min(match->m_nEnd, end), MatchState(match->m_fCurrent));
        }
        WriteUpTo(end);
    }

private:
    HDC m_hdc;
    std::u16string_view m_text;
    int m_next;
    RECT m_rest;
};

} // namespace

bool ZQCCtrlTextEx::ShowsFocus() const
{
    return m_fFocus || (m_pFocusGroup && m_pFocusGroup->fFocus);
}

ZQCTextState ZQCCtrlTextEx::GetTextState() const
{
    const ZQCSkin& skin = ZQCSkin::GetInstance();
    const bool isFocusedLink = m_fLink && ShowsFocus();

    std::optional<ZQCSkinState> look;
    if (m_fLink)
        look = skin.GetWidgetState(u"link", isFocusedLink ? WidgetState::Hover : WidgetState::Normal);
    else if (skin.m_fIgnoreFontColor)
        look = skin.GetWidgetState(u"common_text");

    if (!look) {
        if (isFocusedLink) return StateOf(kWhite, m_crBack != kNoColor ? m_crBack : PlainColor::kFocusFrame);
        return StateOf(m_fLink && m_crText == kNoColor ? PlainColor::kLink : m_crText, m_crBack);
    }

    ZQCTextState state(look);
    if (isFocusedLink) return state;

    // Without the focus, the highlight beats the builder's colour, and that beats the skin's
    // unless the skin ignores font colours.
    state.isOpaque = false;
    if (m_crHighlight != kNoColor)
        state.crText = m_crHighlight;
    else if (m_crText != kNoColor && !skin.m_fIgnoreFontColor)
        state.crText = m_crText;
    return state;
}

void ZQCCtrlTextEx::Paint(HDC hdc)
{
    const POINT shift = GetPageShift();
    // PaintText reads the selection, so this comes first. Outside select mode it only clears it.
    UpdateSelection(shift);

    const ZQCTextState state = GetTextState();
    const FontScope font(hdc, GetFont());
    const ScopedTextState colors(hdc, state);

    // A collapsed block shows whole lines only.
    const RECT parent = m_fInCollapsible && m_pParent ? m_pParent->GetAbsRect() : RECT{};
    std::vector<Piece> lines = GetLinesInView();
    std::erase_if(lines, [&](const Piece& line) {
        const RECT rect = GetTextRect(line, shift);
        return !parent.IsEmpty() && (rect.top < parent.top || rect.bottom > parent.bottom);
    });
    PrepareGlyphs(hdc, shift, lines);

    for (const Piece& line : lines) {
        const RECT rect = GetTextRect(line, shift);

        // Filled first, as it would cover the text. It reaches out at the sides and below but not
        // above, where the previous line is already drawn.
        if (ShowsFocus())
            FillRect(hdc, {rect.left - Scale(2), rect.top, rect.right + Scale(2), rect.bottom + Scale(2)},
                     state.crBack);
        PaintText(hdc, line.range, rect);
    }
}

// Glyphs that are new are rendered many at a time far sooner than a line at a time.
void ZQCCtrlTextEx::PrepareGlyphs(HDC hdc, POINT shift, std::span<const Piece> lines) const
{
    GlyphCache& glyphs = GetFont()->GetGlyphs();
    const RECT clip = GetClipBox(hdc);
    std::vector<char32_t> characters;
    for (const Piece& line : lines) {
        if (!GetTextRect(line, shift).Intersects(clip)) continue;
        glyphs.ForEachCharacter(TextOf(line.range), [&](char32_t character, int, int) {
            characters.push_back(character);
            return true;
        });
    }
    glyphs.GetGlyphs(characters);
}

void ZQCCtrlTextEx::PaintText(HDC hdc, Range range, const RECT& rect) const
{
    std::span<const ZQCTextMatch> matches;
    // The matches outlast the find bar, so whether they show is decided at each paint.
    if (ZQCOptions::GetInstance().m_bFindBarShown) matches = m_vecMatches;
    const Range selected = m_selection.Within(range);
    if (selected.IsEmpty() && matches.empty()) {
        DrawTextClipped(hdc, TextOf(range), rect);
        return;
    }

    LineWriter writer(hdc, m_strText, range.start, rect);
    if (!selected.IsEmpty()) {
        writer.WriteWithMatches(selected.start, matches);
        writer.WriteUpTo(selected.end, SelectionState());
    }
    writer.WriteWithMatches(range.end, matches);
}
