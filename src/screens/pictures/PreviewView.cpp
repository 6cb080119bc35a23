#include "screens/pictures/PreviewView.h"

#include "layout/Frame.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Shapes.h"
#include "platform/window/Keys.h"
#include "platform/window/Message.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"
#include "ui/image/Perspective.h"
#include "ui/image/SlideEffect.h"

#include <cstdlib>
#include <utility>

namespace {

/// The angle between one place and the next, in degrees.
constexpr float kTurn = 40;
/// How far the eye is from a card, in the card's widths.
constexpr int kEyeDistance = 3;

constexpr uint32_t kDoubleTapMilliseconds = 500;
constexpr int kDoubleTapUnits = 10;
constexpr int kSwipeUnits = 30;

/// The card turns about the edge that stays nearest.
Bitmap Turn(const Bitmap& card, float angle)
{
    if (angle == 0) return card;

    ZQCPerspective perspective({.pivot = {angle < 0 ? 0 : card.Width(), card.Height() / 2},
                                .distance = static_cast<float>(kEyeDistance * card.Width()),
                                .angle = angle});
    perspective.Render(card);
    return perspective.GetOutput();
}

} // namespace

ZQCPreviewView::ZQCPreviewView(ZQCPage* owner) : ZQCScreen(u"缓存预览", owner) {}

void ZQCPreviewView::AddPage(ZQCFrame* frame)
{
    if (!frame) return;

    const RECT rect = frame->GetItemRect();
    const SIZE size{rect.Width() / kCardCount, rect.Height() / kCardCount};
    Bitmap picture;
    if (size.cx > 0 && size.cy > 0) picture = ShrinkBitmap(TakePagePicture(*frame).GetBitmap(), size);
    m_vecThumbs.push_back({std::move(picture), frame});
}

const ZQCPreviewView::Thumbnail* ZQCPreviewView::GetThumbnail(int index) const
{
    return index >= 0 && index < Count(m_vecThumbs) ? &m_vecThumbs[index] : nullptr;
}

void ZQCPreviewView::OnCreate()
{
    SetSoftKeys({u"确定", ScreenCommand::Accept}, {u"返回", ScreenCommand::Close});
    // The zoom shows the title bar before the screen is in place.
    SetTitle(GetTitle(), true);
    PlayZoom(Zoom::Out);
}

// Painting

void ZQCPreviewView::Paint(HDC hdc)
{
    if (m_pEffect) return m_pEffect->DrawStep(hdc);

    FillRect(hdc, GetAbsRect(), kBlack);
    ZQCScreen::Paint(hdc);
    for (const Slot slot : {kPrevious, kNext, kMiddle})
        PaintCard(hdc, slot);
}

/// During a move every card is half way, in place and in angle, from where it was.
void ZQCPreviewView::PaintCard(HDC hdc, Slot slot)
{
    const Thumbnail* thumbnail = GetThumbnail(m_nCurrent + slot);
    if (!thumbnail || thumbnail->picture.IsEmpty()) return;

    const Bitmap card = Turn(thumbnail->picture, -kTurn / 2 * static_cast<float>(2 * slot + m_arrivingFrom));
    const RECT area = GetContentRect();
    const int pitch = area.Width() / kCardCount;
    const int left = (slot - kPrevious) * pitch + (pitch - card.Width()) / 2 + m_arrivingFrom * (pitch / 2);
    const int top = area.top + (area.Height() - thumbnail->picture.Height()) / 2;

    RECT& rect = m_cardRects[slot - kPrevious];
    rect = card.Bounds().Offset(left, top);
    BitBlt(hdc, rect, card);
}

void ZQCPreviewView::PlayZoom(Zoom zoom)
{
    const Thumbnail* thumbnail = GetThumbnail(m_nCurrent);
    ZQCContainer* frame = thumbnail ? AsContainer(thumbnail->frame.Get()) : nullptr;
    if (!frame || !HasOwner()) return;

    ZQCSlideEffect effect(zoom == Zoom::Out ? frame : nullptr, zoom == Zoom::In ? frame : nullptr,
                          SlideKind::Zoom);
    effect.SetZoomSize(thumbnail->picture.Width(), thumbnail->picture.Height());
    effect.SnapshotPage(*this);
    m_pEffect = &effect;
    effect.Run();
    m_pEffect = nullptr;
    ZQCWindowMgr::Redraw();
}

// Moving and choosing

/// Brings the card of a side place to the middle. What the user did meanwhile is dropped, so that a held key
/// does not run ahead.
void ZQCPreviewView::MoveTo(Slot slot)
{
    if (slot != kMiddle && GetThumbnail(m_nCurrent + slot)) {
        m_nCurrent += slot;
        m_arrivingFrom = slot;
        ShowAnimationFrame();
        m_arrivingFrom = kMiddle;
    }
    ZQCWindowMgr::RedrawNow();
    FlushInputMessages();
}

bool ZQCPreviewView::OnCommand(int command)
{
    if (command != ScreenCommand::Accept) return ZQCScreen::OnCommand(command);

    PlayZoom(Zoom::In);
    if (HasOwner()) ZQCWindowMgr::PostCall(m_pOwner, WM_SHOW_CACHED_PAGE, m_nCurrent);
    Close();
    return true;
}

/// Later, so that the screen is not taken away in the middle of the key or the tap.
void ZQCPreviewView::Choose()
{
    ZQCWindowMgr::PostCall(this, WM_COMMAND, ScreenCommand::Accept);
}

bool ZQCPreviewView::OnKeyUp(int key)
{
    switch (key) {
    case VK_LEFT: MoveTo(kPrevious); break;
    case VK_RIGHT: MoveTo(kNext); break;
    case VK_RETURN: Choose(); break;
    default: break;
    }
    FlushInputMessages();
    return true;
}

// The pen

std::optional<ZQCPreviewView::Slot> ZQCPreviewView::FindCardAt(POINT point) const
{
    for (const Slot slot : {kMiddle, kNext, kPrevious}) {
        if (m_cardRects[slot - kPrevious].Contains(point.x, point.y)) return slot;
    }
    return std::nullopt;
}

bool ZQCPreviewView::IsDoubleTap(const Press& press) const
{
    return m_lastTap && press.tick - m_lastTap->tick < kDoubleTapMilliseconds &&
           std::abs(press.point.x - m_lastTap->point.x) < Scale(kDoubleTapUnits) &&
           std::abs(press.point.y - m_lastTap->point.y) < Scale(kDoubleTapUnits);
}

void ZQCPreviewView::OnLButtonDown(int x, int y)
{
    m_press.reset();
    if (!GetContentRect().Contains(x, y)) return ZQCScreen::OnLButtonDown(x, y);

    m_press = Press{{x, y}, GetMessageTime(), FindCardAt({x, y})};
    if (IsDoubleTap(*m_press) && m_press->card.value_or(kMiddle) == kMiddle) Choose();
}

void ZQCPreviewView::OnLButtonUp(int x, int y)
{
    m_lastTap = std::exchange(m_press, std::nullopt);
    if (!m_lastTap) return ZQCScreen::OnLButtonUp(x, y);

    const int dragged = x - m_lastTap->point.x;
    if (std::abs(dragged) <= Scale(kSwipeUnits)) return MoveTo(m_lastTap->card.value_or(kMiddle));

    // Two quick swipes from one spot are no double tap.
    m_lastTap.reset();
    MoveTo(dragged < 0 ? kNext : kPrevious);
}
