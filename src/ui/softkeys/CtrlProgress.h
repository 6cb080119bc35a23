#pragma once

#include "ui/Object.h"

/// The progress bar of a loading page, with a caption whose trailing dots grow to show that work goes
/// on. Positions are in percent. It is in the live registry, so workers can reach it with deferred calls.
class ZQCCtrlProgress final : public ZQCObject {
public:
    ZQCCtrlProgress();

    /// Empties the bar and forgets the total. The range and the caption stay.
    void Reset();

    /// The stretch of the bar that the next phase of the work fills. A range from 0 starts the bar anew;
    /// any other never moves it back. With `stepping`, Advance creeps through the range.
    void SetRange(int low, int high, bool stepping);
    void Advance();

    /// The amount that fills the range. While it is 0, steps add nothing.
    void SetTotal(int64_t total) { m_nTotal = total; }
    int64_t GetTotal() const { return m_nTotal; }
    void AddStep(int64_t amount);

    int GetPos() const { return m_nPos; }

    /// Sets the caption and starts its dots anew.
    void SetRequestStatusText(std::u16string_view text);
    void NextFrame();

    void Paint(HDC hdc) override;

private:
    void DrawFill(HDC hdc, const RECT& bar, std::u16string_view text) const;

    std::u16string m_strCaption;
    int64_t m_nTotal = 0;
    int m_nPos = 0;
    int m_nFrame = 0;
    int m_nLow = 0;
    int m_nHigh = 100;
    bool m_fStepping = false;
};
