/*
 * Marks the matches of a text in a frame and moves the current mark from one to another. Searching
 * and stepping both look the frame up anew through GetFrame, and the frame supplies the matches,
 * so a step continues from whichever match the frame reports as current.
 */
#include "controls/text/TextFinder.h"

#include "controls/text/CtrlTextEx.h"
#include "foundation/GlobalStrings.h"
#include "layout/Frame.h"
#include "shell/WindowMgr.h"
#include "ui/Page.h"

namespace {

/// A match that is not wholly in view comes to the top of it.
void BringIntoView(ZQCFrame& frame, const ZQCTextMatch& match)
{
    const RECT line = match.GetLineRect();
    for (const std::optional<RECT>& view : {match.m_pRun->GetViewRect(), frame.GetViewRect()}) {
        // The first view that does not wholly hold the line decides the scroll. With a view top of
        // 0, a task bar of 26 and a line at 500, the frame is scrolled by -474.
        if (!view || (line.top >= view->top && line.bottom <= view->bottom)) continue;
        frame.ScrollBy(view->top + GetTaskBarHeight() - line.top);
        return;
    }
}

} // namespace

ZQCTextFinder& GetTextFinder()
{
    static ZQCTextFinder finder;
    return finder;
}

ZQCFrame* ZQCTextFinder::GetFrame() const
{
    // The pointer is followed only after the registry confirms that the view is alive.
    if (IsSmartPhone()) return LiveRegistry::Get().IsAlive(m_viewLife) ? m_pView->GetCurFrame() : nullptr;
    const ZQCPage* view = ZQCWindowMgr::GetInstance().GetCurrentView();
    return view ? view->GetCurFrame() : nullptr;
}

int ZQCTextFinder::MarkMatches(ZQCPage* view, std::u16string_view text)
{
    m_pView = view;
    m_viewLife = LiveRegistry::Get().Find(view);
    ZQCWindowMgr::Redraw();
    ZQCFrame* frame = GetFrame();
    ZQCTextMatch* first = nullptr;
    return frame ? frame->FindText(text, first) : 0;
}

void ZQCTextFinder::Step(Direction direction)
{
    ZQCWindowMgr::Redraw();
    ZQCFrame* frame = GetFrame();
    if (!frame) return;

    ZQCTextMatch* current = nullptr;
    ZQCTextMatch* first = nullptr;
    ZQCTextMatch* next = direction == Direction::Down ? frame->GetNextLink(current, first)
                                                      : frame->GetPrevLink(current, first);
    // Without a current match, a step in either direction goes to the first one.
    if (!current) next = first;
    // Past the last match nothing has been unmarked yet, so the current one stays current.
    if (!next) return;

    if (current) SelectLink(*current, false);
    BringIntoView(*frame, *next);
    SelectLink(*next, true);
}
