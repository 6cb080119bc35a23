#pragma once

#include "ui/image/Image.h"

class ZQCContainer;
class ZQCObject;

enum class SlideKind {
    None = 0,
    Left = 1,  ///< Going forward.
    Right = 2, ///< Going back.
    Zoom = 4   ///< The outgoing page shrinks, the incoming one grows.
};

/// Paints the main window at once and leaves the picture there long enough to be seen.
void ShowAnimationFrame();

/// The page as it would be shown now. Empty for a page without area.
ZQCImage TakePagePicture(ZQCContainer& page);

/// Animates the change from one page to another in three frames, from snapshots that it takes when
/// it is made. While Run is on the stack, the owner's paint calls DrawStep and nothing else.
class ZQCSlideEffect {
public:
    /// Either page may be null.
    ZQCSlideEffect(ZQCContainer* outgoing, ZQCContainer* incoming, SlideKind kind);

    /// The size of the small end of a zoom.
    void SetZoomSize(int width, int height) { m_zoomSize = {width, height}; }

    /// Takes the picture that stays behind a zoom.
    void SnapshotPage(ZQCObject& page);

    /// Paints the frames at once, then drops the keys and taps that were made meanwhile.
    void Run();

    void DrawStep(HDC hdc) const;

private:
    struct Snapshot {
        ZQCImage picture;
        RECT rect;
    };

    static Snapshot TakeSnapshot(ZQCContainer* page);
    void DrawSlide(HDC hdc, int direction) const;
    void DrawZoomed(HDC hdc, const Snapshot& page, int progress) const;

    Snapshot m_outgoing;
    Snapshot m_incoming;
    ZQCImage m_background;
    SlideKind m_kind;
    SIZE m_area;
    SIZE m_zoomSize;
    int m_step = 1;
};
