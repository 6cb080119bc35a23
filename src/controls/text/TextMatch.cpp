#include "controls/text/TextMatch.h"

#include "controls/text/CtrlTextEx.h"
#include "platform/window/Keys.h"
#include "platform/window/Message.h"
#include "shell/WindowMgr.h"

namespace {

/// False where a collapsed block or the edge of the view cuts the run off, and something else is shown.
bool IsShownAt(const ZQCCtrlTextEx& run, POINT point)
{
    for (const ZQCObject* holder = run.GetParent(); holder; holder = holder->GetParent()) {
        const RECT rect = holder->GetAbsRect();
        if (point.y < rect.top || point.y >= rect.bottom) return false;
    }
    return true;
}

} // namespace

RECT ZQCTextMatch::GetLineRect() const
{
    return m_pRun->GetCharRect(m_nStart);
}

void SelectLink(ZQCTextMatch& match, bool current)
{
    match.m_fCurrent = current;
    const POINT centre = match.GetLineRect().Centre();
    if (!current || !IsShownAt(*match.m_pRun, centre)) return;

    // The pen comes up in the corner of the screen, away from the run, so nothing is activated.
    const HWND window = ZQCWindowMgr::GetMainWindow();
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(0, 0));
}
