#pragma once

#include "platform/Types.h"

class ZQCCtrlTextEx;

/// One occurrence of the text that is being looked for in a page. It names characters, not lines, so it
/// holds through any layout. It lives until its run is searched again or gets another text.
struct ZQCTextMatch {
    /// The line on which the match begins, in the page's coordinates.
    RECT GetLineRect() const;

    ZQCCtrlTextEx* m_pRun = nullptr;
    int m_nStart = 0;
    int m_nEnd = 0;
    bool m_fCurrent = false;
};

/// Makes a match the current one, or an ordinary one again. A match that becomes current is tapped if it can
/// be seen, which focuses its link without following it, so scroll it into view first.
void SelectLink(ZQCTextMatch& match, bool current);
