#pragma once

#include "shell/LiveRegistry.h"
#include "ui/Object.h"

class ZQCFrame;

/// Finds a text in a view's current frame. The matches live in the frame's text runs, so the finder keeps
/// no position of its own.
///
/// On a keypad phone it works on the view last given to MarkMatches, elsewhere on the current view.
class ZQCTextFinder {
public:
    /// Returns the number of matches. An empty text clears them.
    int MarkMatches(ZQCPage* view, std::u16string_view text);

    /// Each makes another match the current one and brings it into view. Neither wraps around.
    void Next() { Step(Direction::Down); }
    void Prev() { Step(Direction::Up); }

private:
    ZQCFrame* GetFrame() const;
    void Step(Direction direction);

    ZQCPage* m_pView = nullptr;
    LiveRef m_viewLife; ///< So that another object at the view's old address is never taken for it.
};

ZQCTextFinder& GetTextFinder();
