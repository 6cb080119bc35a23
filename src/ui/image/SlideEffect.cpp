#include "ui/image/SlideEffect.h"

#include "layout/Container.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/kernel/Thread.h"
#include "shell/WindowMgr.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"

namespace {

constexpr int kStepCount = 3;

/// A paint takes less than a refresh of the screen, so a frame that was not held would never be seen.
constexpr Milliseconds kFrameTime{25};

} // namespace

ZQCImage TakePagePicture(ZQCContainer& page)
{
    const RECT rect = page.GetItemRect();
    ZQCImage picture;
    if (picture.Create(rect.Width(), rect.Height())) {
        DeviceContext dc(picture.GetBitmap());
        const ScopedTextState colors(&dc, ZQCSkin::GetInstance().GetWidgetState(u"page"));
        page.PaintContent(&dc, -rect.left, -rect.top);
    }
    return picture;
}

void ShowAnimationFrame()
{
    ZQCWindowMgr::RedrawNow();
    Sleep(kFrameTime);
}

ZQCSlideEffect::ZQCSlideEffect(ZQCContainer* outgoing, ZQCContainer* incoming, SlideKind kind)
    : m_outgoing(TakeSnapshot(outgoing)),
      m_incoming(TakeSnapshot(incoming)),
      m_kind(kind),
      m_area((incoming ? m_incoming : m_outgoing).rect.Size())
{
}

ZQCSlideEffect::Snapshot ZQCSlideEffect::TakeSnapshot(ZQCContainer* page)
{
    return page ? Snapshot{TakePagePicture(*page), page->GetItemRect()} : Snapshot{};
}

void ZQCSlideEffect::SnapshotPage(ZQCObject& page)
{
    if (!m_background.Create(page.GetItemRect().Width(), page.GetItemRect().Height())) return;

    DeviceContext dc(m_background.GetBitmap());
    page.Paint(&dc);
}

/// Each frame costs one paint and no more: the snapshots make it a few copies, and the screen shows it
/// as soon as it is painted, so the whole change is over in three paints.
void ZQCSlideEffect::Run()
{
    for (m_step = 1; m_step <= kStepCount; ++m_step)
        ZQCWindowMgr::RedrawNow();
    m_step = kStepCount;
    FlushInputMessages();
}

void ZQCSlideEffect::DrawStep(HDC hdc) const
{
    switch (m_kind) {
    case SlideKind::None: break;
    case SlideKind::Left: DrawSlide(hdc, -1); break;
    case SlideKind::Right: DrawSlide(hdc, +1); break;
    case SlideKind::Zoom:
        m_background.Draw(hdc, 0, 0);
        DrawZoomed(hdc, m_outgoing, kStepCount - m_step);
        DrawZoomed(hdc, m_incoming, m_step);
        break;
    }
}

void ZQCSlideEffect::DrawSlide(HDC hdc, int direction) const
{
    const int moved = m_area.cx * m_step / kStepCount;
    m_outgoing.picture.Draw(hdc, m_outgoing.rect.left + direction * moved, m_outgoing.rect.top);
    m_incoming.picture.Draw(hdc, m_incoming.rect.left + direction * (moved - m_area.cx), m_incoming.rect.top);
}

/// At a progress of 0 the page has the zoom size, at kStepCount it fills the area.
void ZQCSlideEffect::DrawZoomed(HDC hdc, const Snapshot& page, int progress) const
{
    const int width = m_zoomSize.cx + (m_area.cx - m_zoomSize.cx) * progress / kStepCount;
    const int height = m_zoomSize.cy + (m_area.cy - m_zoomSize.cy) * progress / kStepCount;
    const RECT dest =
        RECT::At((m_area.cx - width) / 2, page.rect.top + (m_area.cy - height) / 2, width, height);
    page.picture.StretchDraw(hdc, dest, {0, 0, m_area.cx, m_area.cy});
}
