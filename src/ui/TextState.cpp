#include "ui/TextState.h"

#include "platform/gdi/DeviceContext.h"

ZQCTextState::ZQCTextState(const std::optional<ZQCSkinState>& skinState)
{
    if (!skinState) return;
    isOpaque = skinState->backColor != kNoColor;
    crText = skinState->foreColor;
    crBack = skinState->backColor;
}

ZQCTextState SelectTextState(HDC hdc, const ZQCTextState& state)
{
    ZQCTextState previous;
    if (state.isOpaque) {
        const BkMode mode = *state.isOpaque ? BkMode::Opaque : BkMode::Transparent;
        previous.isOpaque = SetBkMode(hdc, mode) == BkMode::Opaque;
    }
    if (state.crBack != kNoColor) previous.crBack = SetBkColor(hdc, state.crBack);
    if (state.crText != kNoColor) previous.crText = SetTextColor(hdc, state.crText);
    return previous;
}

ScopedTextState::ScopedTextState(HDC hdc, const std::optional<ZQCSkinState>& skinState, COLORREF plain)
    : m_hdc(hdc)
{
    ZQCTextState state(skinState);
    state.isOpaque = state.isOpaque.value_or(false);
    if (state.crText == kNoColor) state.crText = plain;
    m_previous = SelectTextState(hdc, state);
}
