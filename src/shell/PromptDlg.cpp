/*
 * Shows a question over a darkened picture of the view beneath and delivers the answer once. The
 * text is split into paragraphs when the page is made and wrapped into lines at each paint. Soft
 * keys arrive as WM_COMMAND and Back as WM_KEYDOWN; both lead to Answer, or Back to Withdraw, and
 * either takes the page off the view stack. Its removal closes the shared outcome, which frees a
 * modal caller, so the answer has to be stored before that.
 */
#include "shell/PromptDlg.h"

#include "platform/gdi/Blit.h"
#include "platform/window/Window.h"
#include "shell/WindowMgr.h"
#include "ui/Drawing.h"
#include "ui/Messages.h"
#include "ui/Metrics.h"
#include "ui/TextHolder.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"
#include "ui/softkeys/ToolsBar.h"

#include <array>

namespace {

constexpr uint8_t kDimOpacity = 100;

constexpr COLORREF kPlainFrame = WebColor(0xD4AC08);
constexpr COLORREF kPlainTop = WebColor(0xFFF3C4);
constexpr COLORREF kPlainBottom = WebColor(0xFFDD53);
constexpr COLORREF kPlainShadow = WebColor(0x0F192A);

// In units.
constexpr int kBoxSideMargin = 3;
constexpr int kBoxEndMargin = 2; ///< At the top of the prompt, and above the soft keys.
constexpr int kMinBoxHeight = 67;
constexpr int kWrapMargins = 22; ///< What the lines leave of the screen's width.
constexpr int kLineGap = 8;
constexpr int kParagraphGap = 4;
constexpr int kRowSideInset = 8;
constexpr int kRowTopInset = 2;

// None is left out, so a WM_COMMAND with id 0, or with an id that is no answer, goes on to the
// base page.
bool IsAnswer(PromptAnswer command)
{
    using enum PromptAnswer;
    constexpr std::array kAnswers{Ok, Cancel, Yes, No, LeftKey, RightKey};
    return std::ranges::find(kAnswers, command) != kAnswers.end();
}

/// A yellow box with nicked corners and a shadow to its right and below it.
void PaintPlainBox(HDC hdc, const RECT& box)
{
    const int u = GetUnit();
    const auto [left, top, right, bottom] = box;
    // The three fills overlap to leave the corners open. With a unit of 1 and a box of 100 by 50,
    // the top row runs from 1 to 98, the rows between over the full width, and the bottom row from
    // 2 to 99. The nicks at top right and bottom left are thus the wider ones.
    FillRect(hdc, {left + u, top, right - 2 * u, top + u}, kPlainFrame);
    FillRect(hdc, box.Inflated(0, -u), kPlainFrame);
    FillRect(hdc, {left + 2 * u, bottom - u, right - u, bottom}, kPlainFrame);

    const RECT inner = box.Inflated(-2 * u, -2 * u);
    GradientFillRect(hdc, inner, kPlainTop, kPlainBottom, GradientDirection::Vertical);
    // The frame is thickened inside the two corners with the wider nicks, where it would otherwise
    // look broken.
    FillRect(hdc, RECT::At(inner.left, inner.bottom - u, u, u), kPlainFrame);
    FillRect(hdc, RECT::At(inner.right - u, inner.top, u, u), kPlainFrame);

    FillLine(hdc, left + u, bottom - u, left + 2 * u, bottom - u, kPlainShadow, u);
    FillLine(hdc, left + 3 * u, bottom, right, bottom, kPlainShadow, u);
    FillLine(hdc, right - u, bottom - u, right + u, bottom - u, kPlainShadow, u);
    FillLine(hdc, right, top + 2 * u, right, bottom - u, kPlainShadow, u);
}

} // namespace

ZQCPromptDlg::ZQCPromptDlg(PromptRequest request) : ZQCPage(true), m_request(std::move(request))
{
    m_fSubScreen = true;
    m_strTitle = m_request.options.title.empty() ? u"提示信息" : m_request.options.title;
    SetText(m_request.text);
}

ZQCPromptDlg::~ZQCPromptDlg() = default;

void ZQCPromptDlg::SetText(std::u16string_view text)
{
    while (!text.empty()) {
        // Chosen anew in each round. For A, a written-out \n, B, a line feed and C, the first
        // round cuts at the line feed, so the first paragraph keeps the written-out \n between A
        // and B, and the second is C.
        const std::u16string_view separator = text.find(u'\n') != text.npos ? u"\n" : u"\\n";
        const size_t end = std::min(text.find(separator), text.size());
        m_paragraphs.push_back(std::make_unique<ZQCTextHolder>(text.substr(0, end)));
        // When no separator is found, end is the whole length and this empties the text, which
        // ends the loop. A separator at the very end adds no empty paragraph, but two in a row do.
        text.remove_prefix(std::min(end + separator.size(), text.size()));
    }
}

void ZQCPromptDlg::OnCreate()
{
    FitScreen();
    SetKeys();

    // An open menu closes when it loses the pen.
    if (FindWindow(kMenuWindowClass)) ReleaseCapture();
}

void ZQCPromptDlg::FitScreen()
{
    Move(0, 0, GetPageSize().cx, GetPageSize().cy);
    // The picture has the size of the old screen; the next Paint makes another.
    m_background.reset();
}

void ZQCPromptDlg::SetKeys()
{
    ZQCToolsBar& bar = CreateToolsBar();
    switch (m_request.style) {
    case PromptStyle::Ok:
    case PromptStyle::Error: bar.SetRightButton(u"确定", PromptAnswer::Ok); break;
    case PromptStyle::Cancel: bar.SetRightButton(u"取消", PromptAnswer::Cancel); break;
    case PromptStyle::OkCancel:
        bar.SetLeftButton(u"确定", PromptAnswer::Ok);
        bar.SetRightButton(u"取消", PromptAnswer::Cancel);
        break;
    case PromptStyle::YesNo:
        bar.SetLeftButton(u"是", PromptAnswer::Yes);
        bar.SetRightButton(u"否", PromptAnswer::No);
        break;
    case PromptStyle::PageKeys:
        if (!m_request.record) break;
        bar.SetLeftButton(m_request.record->m_Left.m_strLabel, PromptAnswer::LeftKey);
        bar.SetRightButton(m_request.record->m_Right.m_strLabel, PromptAnswer::RightKey);
        break;
    }
}

// Answering

LRESULT ZQCPromptDlg::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const PromptAnswer command = ToPromptAnswer(LOWORD(wParam));
        message == WM_COMMAND && IsAnswer(command)) {
        Answer(command);
        return 0;
    }
    // No return here: the base page gets the message as well.
    if (message == WM_SETTINGCHANGE) FitScreen();
    if (message == WM_KEYDOWN && wParam == VK_BACK) {
        if (m_request.options.backWithdraws)
            Withdraw();
        else if (const std::optional<PromptAnswer> answer = GetBackAnswer())
            Answer(*answer);
        // Back counts as handled even without an answer. A prompt with PageKeys and no
        // backWithdraws therefore stays up.
        return 1;
    }
    return ZQCPage::WndProc(message, wParam, lParam);
}

/// Back dismisses the prompt as its right key does, unless that key follows a link of the page.
std::optional<PromptAnswer> ZQCPromptDlg::GetBackAnswer() const
{
    switch (m_request.style) {
    case PromptStyle::Ok:
    case PromptStyle::Error: return PromptAnswer::Ok;
    case PromptStyle::Cancel:
    case PromptStyle::OkCancel: return PromptAnswer::Cancel;
    case PromptStyle::YesNo: return PromptAnswer::No;
    case PromptStyle::PageKeys: break;
    }
    return std::nullopt;
}

// The prompt goes first, so that whoever handles the answer finds the views as they were before it.
void ZQCPromptDlg::Answer(PromptAnswer answer)
{
    // Must come before the removal: OnRemoved closes the outcome and posts this value, and a
    // waiting worker may read it at once.
    m_request.outcome->answer = answer;
    // The lines below still read m_request, so they rely on this object outliving its removal from
    // the views.
    ZQCWindowMgr::GetInstance().RemoveViewAt(m_nWindowIndex, this);
    ZQCWindowMgr::Redraw();

    const auto id = static_cast<WPARAM>(answer);
    // The serial is compared, not just the address, so a new page at the old address does not get
    // the answer. A null parent has serial 0 and is never alive, which sends the answer to
    // ownerWindow.
    if (LiveRegistry::Get().IsAlive(m_request.parentLife))
        m_request.parent->WndProc(WM_PROMPT_RESULT, id, GetResultParam(answer));
    else
        SendMessage(m_request.ownerWindow, WM_PROMPT_RESULT, id, ToParam(&m_request.storedText));
}

// No one is answered; a modal prompt's caller gets None.
void ZQCPromptDlg::Withdraw()
{
    ZQCWindowMgr::GetInstance().RemoveViewAt(m_nWindowIndex, this);
    ZQCWindowMgr::Redraw();
}

LPARAM ZQCPromptDlg::GetResultParam(PromptAnswer answer) const
{
    if (answer != PromptAnswer::LeftKey && answer != PromptAnswer::RightKey) return m_request.options.cookie;
    if (!m_request.record) return 0;
    // Points into this prompt's own request, so the receiver may use it only while the prompt
    // exists.
    return ToParam(answer == PromptAnswer::LeftKey ? &m_request.record->m_Left : &m_request.record->m_Right);
}

// Also a prompt that goes unanswered, with its window, ends the wait for it.
void ZQCPromptDlg::OnRemoved()
{
    m_request.outcome->Close();
    // Posted, so it is handled after the current message. The answer travels by value and is None
    // for a prompt that was withdrawn.
    PostMessage(ZQCWindowMgr::GetMainWindow(), WM_PROMPT_CLOSED, ToParam(this),
                static_cast<LPARAM>(m_request.outcome->answer.load()));
    ZQCPage::OnRemoved();
}

// Painting

void ZQCPromptDlg::Paint(HDC hdc)
{
    if (IsHidden()) return;
    // The view beneath is painted once and the copy reused, so its later changes do not show until
    // FitScreen drops the copy.
    if (!m_background) DimBackground();
    BitBlt(hdc, m_rcItem, m_background.get());
    PaintMessage(hdc);
    OnPaint(hdc);
}

void ZQCPromptDlg::DimBackground()
{
    m_background = std::make_unique<MemoryDC>(m_rcItem.Size());
    const RECT whole = m_background->GetBitmap().Bounds();
    // Gives a defined ground where there is no view beneath or where that view leaves pixels
    // unpainted.
    FillRect(m_background.get(), whole, kWhite);
    if (ZQCPage* beneath = ZQCWindowMgr::GetInstance().GetPreviousView(this))
        beneath->Paint(m_background.get());
    BlendRect(m_background.get(), whole, kBlack, kDimOpacity);
}

std::vector<std::u16string_view> ZQCPromptDlg::WrapText(HDC hdc)
{
    std::vector<std::u16string_view> lines;
    for (const auto& paragraph : m_paragraphs) {
        // Wrapped at each paint because the width follows the screen, which may have turned since
        // the last one.
        paragraph->WrapTextLines(hdc, m_rcItem.Width() - Scale(kWrapMargins));
        std::ranges::copy(paragraph->GetLines(), std::back_inserter(lines));
    }
    return lines;
}

RECT ZQCPromptDlg::GetBox(int textHeight) const
{
    const RECT room{m_rcItem.left + Scale(kBoxSideMargin), m_rcItem.top + Scale(kBoxEndMargin),
                    m_rcItem.right - Scale(kBoxSideMargin),
                    m_rcItem.bottom - SoftKeyBarHeight() - Scale(kBoxEndMargin)};
    // The box stands on the soft keys and grows upwards. At a scale of 1 and with 200 pixels of
    // room, a text of 40 gets 67, one of 150 gets 150 and one of 300 gets 200. The minimum is
    // applied last, so in a room lower than 67 the box reaches above it.
    const int height = std::max(Scale(kMinBoxHeight), std::min(textHeight, room.Height()));
    return {room.left, room.bottom - height, room.right, room.bottom};
}

void ZQCPromptDlg::PaintMessage(HDC hdc)
{
    const std::vector<std::u16string_view> lines = WrapText(hdc);
    const int step = ZQCWindowMgr::GetInstance().GetLineHeight() + Scale(kLineGap);
    // The paragraph gaps only add height; no row is shifted by them. With a line height of 16 at a
    // scale of 1, a step is 24, and three lines in two paragraphs need 3 * 24 + 2 * 4 = 80. The
    // rows start 2 below the top and end at 74, so they fit.
    const RECT box = GetBox(Count(lines) * step + Count(m_paragraphs) * Scale(kParagraphGap));

    ZQCSkin& skin = ZQCSkin::GetInstance();
    const ZQCDrawnWidget widget = skin.DrawWidget(hdc, u"dialog", box);
    if (!widget && !skin.DrawImage(hdc, u"030", box)) PaintPlainBox(hdc, box);

    const ScopedTextState colors(hdc, widget.state);
    // A single line gets the whole box as its row, so that it is centred in the height too.
    RECT row = lines.size() == 1 ? box
                                 : RECT::At(box.left + Scale(kRowSideInset), box.top + Scale(kRowTopInset),
                                            box.Width() - 2 * Scale(kRowSideInset), step);
    for (const std::u16string_view line : lines) {
        // Text too long for the box ends at a whole line. In a box of 200 with a step of 24, the
        // eighth row ends at 194 and is drawn; the ninth would end at 218.
        if (row.bottom > box.bottom) break;
        DrawText(hdc, line, row, DT_CENTER | DT_VCENTER);
        row = row.Offset(0, step);
    }
}
