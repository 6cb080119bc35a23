/*
 * Sets a transparent background, then the plain colour, then the skin state, which therefore has
 * the last word.
 */
#include "ui/skin/SkinText.h"

#include "ui/TextState.h"

SkinTextScope::SkinTextScope(HDC hdc, const std::optional<ZQCSkinState>& state, COLORREF plain) : StateScope(hdc)
{
    SetBkMode(hdc, BkMode::Transparent);
    if (plain != kNoColor) SetTextColor(hdc, plain);
    if (state) SelectTextState(hdc, ZQCTextState(&*state));
}
