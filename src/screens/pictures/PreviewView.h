#pragma once

#include "layout/Block.h"
#include "platform/gdi/Bitmap.h"
#include "screens/Screen.h"

#include <array>
#include <optional>

class ZQCFrame;
class ZQCSlideEffect;

/// A view's visited pages as a carousel of three cards. The index of the chosen one is posted to the owner
/// as WM_SHOW_CACHED_PAGE. Add the pages and set the current one before pushing the screen.
class ZQCPreviewView final : public ZQCScreen {
public:
    explicit ZQCPreviewView(ZQCPage* owner);

    /// Takes a picture of the frame as it looks now. Null is passed over.
    void AddPage(ZQCFrame* frame);
    void SetCurrent(int index) { m_nCurrent = index; }

    void Paint(HDC hdc) override;
    void ReLayout() override { m_cardRects = {}; }
    bool OnKeyDown(int /*key*/) override { return true; }
    bool OnKeyUp(int key) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;

private:
    static constexpr int kCardCount = 3;

    /// The places of the cards, as distances from the current page.
    enum Slot { kPrevious = -1, kMiddle = 0, kNext = 1 };
    enum class Zoom { Out, In };

    struct Thumbnail {
        Bitmap picture;
        BlockRef frame;
    };

    /// The pen went down between the bars.
    struct Press {
        POINT point;
        uint32_t tick = 0;
        std::optional<Slot> card;
    };

    void OnCreate() override;
    bool OnCommand(int command) override;

    const Thumbnail* GetThumbnail(int index) const;
    void PaintCard(HDC hdc, Slot slot);
    std::optional<Slot> FindCardAt(POINT point) const;
    bool IsDoubleTap(const Press& press) const;
    void MoveTo(Slot slot);
    void PlayZoom(Zoom zoom);
    void Choose();

    std::vector<Thumbnail> m_vecThumbs;
    int m_nCurrent = 0;
    Slot m_arrivingFrom = kMiddle;            ///< During a move, the place that the middle card has left.
    std::array<RECT, kCardCount> m_cardRects; ///< Where a card was last painted in each place, from the left.
    std::optional<Press> m_press;
    std::optional<Press> m_lastTap;
    const ZQCSlideEffect* m_pEffect = nullptr; ///< While a zoom plays.
};
