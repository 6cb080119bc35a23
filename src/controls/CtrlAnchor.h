#pragma once

#include "ui/Object.h"

/// A named place in a page. It is hidden and has no size, but the line flow gives it a position.
class ZQCCtrlAnchor : public ZQCObject {
public:
    ZQCCtrlAnchor();

    void SetName(std::u16string_view name) { m_strAnchorName = name; }

    /// The anchor itself when it has exactly that name.
    ZQCObject* FindAnchor(std::u16string_view name) override
    {
        return name == m_strAnchorName ? this : nullptr;
    }
    void ReCalc(HDC hdc, bool force) override;

private:
    std::u16string m_strAnchorName;
};
