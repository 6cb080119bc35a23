// ZQCGeneralPage: the overlay and the current frame get their share of the messages, the keys and the pen.
// The bars and the page's own children get theirs from ZQCPage.

#include "browser/GeneralPage.h"
#include "controls/text/FindBar.h"
#include "layout/Frame.h"
#include "shell/LableCtrl.h"
#include "shell/TitleBar.h"

#include <utility>

/// Null when the input is for one of the page's own children.
ZQCObject* ZQCGeneralPage::GetInputTarget() const
{
    // An enabled overlay takes the input even while m_fFrameActive is false. A disabled one is
    // passed over, and the frame then has to be both active and enabled to get it.
    if (m_pOverlay && m_pOverlay->IsEnabled()) return m_pOverlay;
    ZQCFrame* frame = GetCurFrame();
    return m_fFrameActive && frame && frame->IsEnabled() ? frame : nullptr;
}

void ZQCGeneralPage::SetFocusObj(ZQCObject* child)
{
    // Null leaves the present overlay in place; it goes when RemoveChild is called for it.
    if (child) m_pOverlay = child;
}

void ZQCGeneralPage::RemoveChild(ZQCObject* child)
{
    // The pointer is dropped before the base lets the child go, so that no later input is sent to
    // an object that has left the page.
    if (child == m_pOverlay) m_pOverlay = nullptr;
    ZQCPage::RemoveChild(child);
    // With no child left to hold the input, the frame takes it back; otherwise GetInputTarget
    // would go on returning null for it.
    if (GetChildren().empty()) m_fFrameActive = true;
}

void ZQCGeneralPage::Deactivate()
{
    if (ZQCFrame* frame = GetCurFrame(); m_fFrameActive && frame && frame->IsEnabled()) frame->Deactivate();
    if (IsFindBarShown()) GetFindBar().Deactivate();
    ZQCPage::Deactivate();
}

void ZQCGeneralPage::LeaveBlock()
{
    if (ZQCFrame* frame = GetCurFrame()) frame->LeaveBlock();
}

bool ZQCGeneralPage::IsEnterBlock(bool real) const
{
    const ZQCFrame* frame = GetCurFrame();
    return frame && frame->IsEnterBlock(real);
}

LRESULT ZQCGeneralPage::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Zero counts as not handled, so the overlay or the frame sees the message only after the base
    // has passed on it.
    if (const LRESULT result = ZQCPage::WndProc(message, wParam, lParam)) return result;
    ZQCObject* target = GetInputTarget();
    return target ? target->WndProc(message, wParam, lParam) : 0;
}

// Keys

bool ZQCGeneralPage::OnKeyDown(int key)
{
    if (IsFindBarShown() && GetFindBar().OnKeyDown(key)) return true;
    ZQCObject* target = GetInputTarget();
    if (!target) return ZQCPage::OnKeyDown(key);
    // Compared before the call, since a key that closes the overlay clears m_pOverlay, and the
    // overlay would then pass for the frame. A key sent to the frame counts as handled whatever it
    // answers, while an overlay's refusal goes back to the caller.
    const bool isFrame = target != m_pOverlay;
    return target->OnKeyDown(key) || isFrame;
}

bool ZQCGeneralPage::OnKeyUp(int key)
{
    if (IsFindBarShown() && GetFindBar().OnKeyUp(key)) return true;
    ZQCObject* target = GetInputTarget();
    return target ? target->OnKeyUp(key) : ZQCPage::OnKeyUp(key);
}

// Pen

void ZQCGeneralPage::OnLButtonDown(int x, int y)
{
    ZQCObject* target = IsEnabled() ? FindContentAt(x, y) : nullptr;
    if (!target) {
        ZQCPage::OnLButtonDown(x, y);
        // The frame loses the input only if a child now has the focus; a tap that focuses none
        // leaves it as it was.
        if (IsChildFocused()) m_fFrameActive = false;
        return;
    }

    m_ptPenDown = {x, y};
    if (IsFindBarShown()) GetFindBar().Deactivate();
    if (target != m_pOverlay) {
        m_fFrameActive = true;
        // The focus is already null when KillFocus runs. A tap on the overlay skips this, so a
        // focused child keeps its focus.
        if (ZQCObject* focused = std::exchange(m_pFocusObj, nullptr)) focused->KillFocus();
    }
    target->OnLButtonDown(x, y);
    m_fPenDown = true;
}

/// The overlay or the current frame. Both lie between the bars.
ZQCObject* ZQCGeneralPage::FindContentAt(int x, int y) const
{
    if (m_pOverlay && m_pOverlay->HitTest(x, y)) return m_pOverlay;
    ZQCFrame* frame = GetCurFrame();
    return frame && frame->HitTest(x, y) ? frame : nullptr;
}

bool ZQCGeneralPage::IsChildFocused() const
{
    return std::ranges::find(GetChildren(), m_pFocusObj) != GetChildren().end();
}

void ZQCGeneralPage::OnMouseMove(int x, int y)
{
    ZQCObject* target = GetInputTarget();
    if (!target) return ZQCPage::OnMouseMove(x, y);
    m_ptPen = {x, y};
    if (IsPenDown()) target->OnMouseMove(x, y);
}

void ZQCGeneralPage::OnLButtonUp(int x, int y)
{
    if (IsPenDown() && !m_fBarCapture) {
        // Judged by where the pen went down, not where it is lifted, so a drag that began on the
        // find bar also ends there.
        const bool onFindBar = IsFindBarShown() && GetFindBar().HitTest(m_ptPenDown.x, m_ptPenDown.y);
        if (ZQCObject* target = onFindBar ? &GetFindBar() : GetInputTarget()) target->OnLButtonUp(x, y);
    }
    ZQCPage::OnLButtonUp(x, y);
    EndSlide();

    ZQCLableCtrl::GetInstance().CancelPen();
    ZQCTitleBar::GetInstance().CancelPen();
    if (IsFindBarShown()) GetFindBar().CancelPen();
}
