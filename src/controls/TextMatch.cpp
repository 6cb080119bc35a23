#include "controls/TextMatch.h"

#include "controls/CtrlTextEx.h"
#include "platform/window/Keys.h"
#include "platform/window/Message.h"
#include "shell/WindowMgr.h"

RECT ZQCTextMatch::GetLineRect() const
{
    return m_pRun->GetCharRect(m_nStart);
}

void SelectLink(ZQCTextMatch& match, bool current)
{
    match.m_fCurrent = current;
    if (!current) return;

    // The pen comes up in the corner of the screen, away from the run, so nothing is activated.
    const POINT centre = match.GetLineRect().Centre();
    const HWND window = ZQCWindowMgr::GetMainWindow();
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(0, 0));
}
