/*
 * Draws the ordinary field with its text area narrowed by the box's height at either end, then a
 * square icon at the box's left.
 */
#include "controls/fields/SearchField.h"

#include "foundation/Scale.h"
#include "ui/skin/Skin.h"

void ZQCSearchField::Paint(HDC hdc)
{
    const RECT box = GetBoxRect();
    const int side = box.Height();
    PaintField(hdc, GetTextArea().Inflated(-Scale(1) - side, 0));

    const RECT icon = RECT::At(box.left, box.top, side, side).Inflated(-Scale(5), -Scale(5));
    ZQCSkin::GetInstance().DrawWidget(hdc, u"search_icon", icon, GetWidgetState());
}
