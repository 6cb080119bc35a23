/*
 * Keeps a position in percent and a running dot animation, and paints both into the bar. SetRange
 * names a stretch, and Advance or AddStep then moves the position: one percent a call, or in
 * proportion to the total. These methods change only the state that the next Paint reads; none of
 * them asks for a redraw.
 */
#include "ui/softkeys/CtrlProgress.h"

#include "foundation/Scale.h"
#include "shell/WindowMgr.h"
#include "ui/Drawing.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"

namespace {

constexpr int kFull = 100;
constexpr int kFrameCount = 14;
constexpr int kFramesPerDot = 2;
constexpr COLORREF kPlainFill = WebColor(0x0071FE);

void DrawCaption(HDC hdc, const RECT& bar, std::u16string_view text, const ZQCDrawnWidget& widget,
                 COLORREF plain)
{
    const ScopedTextState colors(hdc, widget.state, plain);
    DrawText(hdc, text, {bar.left + Scale(3), bar.top, bar.right, bar.bottom}, DT_VCENTER);
}

} // namespace

ZQCCtrlProgress::ZQCCtrlProgress() : ZQCObject(ObjectType::CtrlProgress)
{
    ZQCWindowMgr::RegisterObject(this);
}

void ZQCCtrlProgress::Reset()
{
    m_nTotal = 0;
    m_nPos = 0;
    m_nFrame = 0;
}

void ZQCCtrlProgress::SetRange(int low, int high, bool stepping)
{
    m_nLow = low;
    m_nHigh = high;
    m_fStepping = stepping;
    // With low at 30, a position of 20 jumps to 30 and one of 45 stays.
    m_nPos = low == 0 ? 0 : std::max(m_nPos, low);
}

void ZQCCtrlProgress::Advance()
{
    if (m_fStepping && m_nHigh > m_nLow && m_nPos < m_nHigh) ++m_nPos;
}

void ZQCCtrlProgress::AddStep(int64_t amount)
{
    // This also keeps the division below from dividing by zero.
    if (m_nTotal == 0) return;
    // In a range from 20 to 80 with a total of 3000, an amount of 500 adds 500 * 60 / 3000 = 10.
    // Each step drops its fraction, and the limit is the full bar, not the end of the range.
    m_nPos = static_cast<int>(std::clamp<int64_t>(m_nPos + amount * (m_nHigh - m_nLow) / m_nTotal, 0, kFull));
}

void ZQCCtrlProgress::SetRequestStatusText(std::u16string_view text)
{
    m_strCaption = text;
    m_nFrame = 0;
}

void ZQCCtrlProgress::NextFrame()
{
    m_nFrame = (m_nFrame + 1) % kFrameCount;
}

void ZQCCtrlProgress::Paint(HDC hdc)
{
    const RECT bar = m_rcItem.Inflated(0, -Scale(4));
    ZQCSkin& skin = ZQCSkin::GetInstance();
    const ZQCDrawnWidget track = skin.DrawWidget(hdc, u"processbar_bg", bar);
    if (!track && !skin.DrawImage(hdc, u"010", bar)) Rectangle(hdc, bar, {kBlack, GetUnit()}, kWhite);

    std::u16string text = m_strCaption;
    // Frames 0 to 13 give 0 to 6 dots, each number for two frames. Without a caption there are no
    // dots.
    if (!text.empty()) text.append(m_nFrame / kFramesPerDot, u'.');
    DrawCaption(hdc, bar, text, track, kBlack);
    if (m_nPos > 0) DrawFill(hdc, bar, text);
}

// A full bar is drawn, caption and all, and cut off at the position: the caption changes colour there.
void ZQCCtrlProgress::DrawFill(HDC hdc, const RECT& bar, std::u16string_view text) const
{
    const ClipScope clip(hdc, GetProgressFill(bar, m_nPos));
    const ZQCDrawnWidget full = ZQCSkin::GetInstance().DrawWidget(hdc, u"processbar", bar);
    if (!full) FillRect(hdc, bar, kPlainFill);
    DrawCaption(hdc, bar, text, full, kWhite);
}
