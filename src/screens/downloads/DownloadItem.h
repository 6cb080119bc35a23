#pragma once

#include "ui/Object.h"

/// A download's row on the download screen: its name and state above its sizes and a progress bar.
class ZQCDownloadItem : public ZQCObject {
public:
    void SetName(std::u16string_view name, std::u16string_view extra);
    void SetStateText(std::u16string_view text) { m_strState = text; }
    void SetSizeText(std::u16string_view text) { m_strSize = text; }
    void SetPercent(int percent) { m_nPercent = percent; }

    void ReCalc(HDC hdc, bool force) override;
    void Paint(HDC hdc) override;

private:
    void PaintFocus(HDC hdc, const RECT& row) const;
    void PaintNameAndState(HDC hdc, const RECT& band) const;
    void PaintProgress(HDC hdc, const RECT& band) const;

    std::u16string m_name;
    std::u16string m_extra;
    std::u16string m_strState;
    std::u16string m_strSize;
    int m_nPercent = 0;
};
