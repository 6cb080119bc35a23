#pragma once

#include "ui/skin/SkinState.h"

/// How text is coloured. What is not set stays as the device context has it.
struct ZQCTextState {
    ZQCTextState() = default;
    /// The colours of a skin widget's state, opaque when it has a background colour. None sets nothing.
    explicit ZQCTextState(const std::optional<ZQCSkinState>& skinState);

    std::optional<bool> isOpaque;
    COLORREF crText = kNoColor;
    COLORREF crBack = kNoColor;
};

/// Applies the state and returns the one that undoes it.
ZQCTextState SelectTextState(HDC hdc, const ZQCTextState& state);

/// Applies a text state for a scope.
class ScopedTextState {
public:
    ScopedTextState(HDC hdc, const ZQCTextState& state) : m_hdc(hdc), m_previous(SelectTextState(hdc, state))
    {
    }
    ScopedTextState(HDC hdc, const std::optional<ZQCSkinState>& skinState)
        : ScopedTextState(hdc, ZQCTextState(skinState))
    {
    }
    /// With `plain` as the text's colour where the skin gives none.
    ScopedTextState(HDC hdc, const std::optional<ZQCSkinState>& skinState, COLORREF plain);
    ~ScopedTextState() { SelectTextState(m_hdc, m_previous); }
    ScopedTextState(const ScopedTextState&) = delete;
    ScopedTextState& operator=(const ScopedTextState&) = delete;

private:
    HDC m_hdc;
    ZQCTextState m_previous;
};
