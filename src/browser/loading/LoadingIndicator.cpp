/*
 * Drives the status bar, its timer and the tab mark while a view loads. BeginLoading starts all
 * three and EndLoading undoes them; in between, texts and progress arrive and the timer's ticks
 * move the bar. The flags m_isAside and m_isUp decide whether a text reaches the bar or is only
 * remembered in m_strText until the page is shown again.
 */
#include "browser/loading/LoadingIndicator.h"

#include "browser/GeneralView.h"
#include "foundation/Format.h"
#include "shell/LableCtrl.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"
#include "ui/softkeys/CtrlProgress.h"
#include "ui/softkeys/ToolsBar.h"

#include <algorithm>
#include <utility>

namespace {

constexpr Milliseconds kAnimationPeriod{400};
constexpr int kKilobyte = 1024;

} // namespace

void LoadingIndicator::BeginLoading()
{
    // Cleared first, or SetStatusText below would only store its text.
    m_isAside = m_isUp = false;
    if (ZQCToolsBar* bar = m_view.GetStatusBar()) {
        // SetStatusText acts only on a hidden bar, so one left up is taken down first.
        bar->Hide();
        SetStatusText(LoadingText::kConnecting);
        bar->SetProgressRange(0, LoadProgress::kConnected, true);
    }
    m_view.StartTimer(TimerId::Progress, kAnimationPeriod);
    MarkTab(true);
}

void LoadingIndicator::EndLoading()
{
    m_isAside = m_isUp = false;
    m_view.StopTimer(TimerId::Progress);
    if (ZQCToolsBar* bar = m_view.GetStatusBar()) {
        bar->Reset();
        bar->Hide();
    }
    MarkTab(false);
}

void LoadingIndicator::Animate()
{
    ZQCToolsBar* bar = m_view.GetStatusBar();
    if (!bar || m_isAside) return;
    bar->GetProgress().NextFrame();
    bar->AdvanceProgress();
    Redraw();
}

void LoadingIndicator::SetStatusText(std::u16string_view text)
{
    ZQCToolsBar* bar = m_view.GetStatusBar();
    if (m_isAside) {
        // Only the first call while the bar counts as down sets the text, just as a visible bar
        // ignores this method.
        if (!std::exchange(m_isUp, true)) m_strText = text;
        return;
    }
    if (!bar || !bar->IsHidden()) return;
    // Shown before ShowStatus, which ignores a hidden bar.
    bar->Show();
    bar->Reset();
    bar->NextStatusText();
    ShowStatus(text);
}

void LoadingIndicator::ShowStatus(std::u16string_view text)
{
    ZQCToolsBar* bar = m_view.GetStatusBar();
    if (m_isAside) {
        if (m_isUp) m_strText = text;
        return;
    }
    if (!bar || bar->IsHidden()) return;
    m_strText = text;
    bar->SetProgressText(text);
    Redraw();
}

void LoadingIndicator::ShowProgress(const LoadProgress& progress)
{
    if (progress.hasText) MarkTab(false);
    ShowStatus(progress.text);

    // Without a total the bar goes on creeping.
    const ZQCToolsBar* bar = m_view.GetStatusBar();
    if (!bar || progress.total <= 0) return;
    ZQCCtrlProgress& control = bar->GetProgress();
    // `done` counts from the start of the answer and not from the last call, so the control is
    // reset before it is added.
    control.Reset();
    control.SetRange(progress.low, LoadProgress::kFull, false);
    control.SetTotal(progress.total);
    control.AddStep(progress.done);
}

void LoadingIndicator::SetAside(bool aside)
{
    ZQCToolsBar* bar = m_view.GetStatusBar();
    // A repeated call stops here; otherwise a second `true` would find the bar hidden and lose
    // m_isUp.
    if (!bar || std::exchange(m_isAside, aside) == aside) return;
    if (aside) {
        m_isUp = !bar->IsHidden();
        bar->Hide();
    } else if (m_isUp) {
        bar->Show();
        bar->SetProgressText(m_strText);
    }
    Redraw();
}

void LoadingIndicator::MarkTab(bool loading)
{
    ZQCLableCtrl::GetInstance().SetTabLoading(m_view.m_nWindowIndex, loading);
    ZQCWindowMgr::Redraw(true);
}

void LoadingIndicator::Redraw() const
{
    if (m_view.IsInFront()) ZQCWindowMgr::Redraw();
}

std::u16string DescribeTransfer(std::u16string_view activity, int64_t size)
{
    // 512 gives "0.50Kb". From 1024 on the division drops the rest, so 1536 gives "1Kb"; zero and
    // negative sizes give "0Kb".
    if (size > 0 && size < kKilobyte)
        return Format(u"%s(%0.2fKb)", activity, static_cast<double>(size) / kKilobyte);
    return Format(u"%s(%dKb)", activity, std::max<int64_t>(size, 0) / kKilobyte);
}
