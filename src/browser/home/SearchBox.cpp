/*
 * Lays out and paints a search field with a button to its right, each carrying a command in its
 * item data. The constructor creates both and hands them to the block, keeping plain pointers.
 * ReCalc measures the button first, because the field gets the width that is left, and Paint draws
 * the background before the two controls.
 */
#include "browser/home/SearchBox.h"

#include "controls/CtrlButton.h"
#include "controls/fields/SearchField.h"
#include "platform/system/Screen.h"
#include "ui/Drawing.h"
#include "ui/ItemData.h"
#include "ui/TextState.h"
#include "ui/ViewCommand.h"
#include "ui/skin/Skin.h"

#include <utility>

namespace {

// In units.
constexpr int kGap = 4;
constexpr int kPaddingTop = 7;
constexpr int kPaddingBottom = 9;

constexpr COLORREF kLightRule = WebColor(0xDCE5F3);
constexpr COLORREF kDarkRule = WebColor(0x182C42);

SIZE MeasureAfresh(ZQCObject& control, HDC hdc)
{
    control.ClearReCalc();
    control.ReCalc(hdc, false);
    return control.GetItemRect().Size();
}

} // namespace

ZQCSearchBox::ZQCSearchBox(int searchType)
    : m_pSearchField(Append(std::make_unique<ZQCSearchField>())),
      m_pButton(Append(std::make_unique<ZQCCtrlButton>()))
{
    m_pSearchField->SetItemData(MakeItemData(ItemPageCommand{.command = ViewCommand::Search}));
    // Writes into the item data set just above, so it cannot come earlier.
    SetSearchType(searchType);
    SetCaption(kDefaultCaption);
    m_pButton->SetItemData(MakeItemData(ItemPageCommand{.command = ViewCommand::Bookmarks}));
    m_pButton->SetText(u"书签");
}

void ZQCSearchBox::SetSearchType(int searchType)
{
    ItemAs<ItemPageCommand>(m_pSearchField->GetItemData())->searchType = searchType;
}

void ZQCSearchBox::SetCaption(std::u16string_view caption)
{
    m_pSearchField->SetText(caption);
}

void ZQCSearchBox::ReCalc(HDC hdc, bool /*force*/)
{
    // The flag lets one layout through until it is reset; `force` has no effect.
    if (std::exchange(m_fReCalc, true) || IsHidden()) return;

    const int width = GetMaxWidth(false);
    const SIZE button = MeasureAfresh(*m_pButton, hdc);
    // The three gaps lie left of the field, between the two and right of the button. With a scale
    // of 1, a width of 240 and a button of 40, the field may take 188, from 4 to 192, and the
    // button starts at 196.
    m_pSearchField->m_nMaxWidth = width - Scale(3 * kGap) - button.cx;
    const SIZE field = MeasureAfresh(*m_pSearchField, hdc);

    const int height = std::max(button.cy, field.cy);
    const int top = Scale(kPaddingTop) + (height - field.cy) / 2;
    m_pSearchField->Move(Scale(kGap), top, field.cx, field.cy);
    m_pButton->Move(width - button.cx - Scale(kGap), top, button.cx, button.cy);
    // The position stays and only the size changes: a row 24 high gives a box of 24 + 7 + 9 = 40
    // units.
    m_rcItem = RECT::At(m_rcItem.left, m_rcItem.top, width, height + Scale(kPaddingTop + kPaddingBottom));
}

void ZQCSearchBox::Paint(HDC hdc)
{
    const RECT box = GetAbsRect();
    ZQCSkin& skin = ZQCSkin::GetInstance();
    const ZQCDrawnWidget background = skin.DrawWidget(hdc, u"search_bg", box);
    // Without a skin picture the band runs to the screen's right edge, not the box's.
    if (!background) DrawSearchBand(hdc, {box.left, box.top, GetScreenWidth(), box.bottom});
    const int ruleTop = box.top - GetUnit();
    FillLine(hdc, box.left, ruleTop, box.right, ruleTop, skin.m_fIgnoreFontColor ? kDarkRule : kLightRule,
             Scale(2));

    // Lives to the end of the function, so both controls are painted under it.
    const ScopedTextState colors(hdc, background.state);
    m_pSearchField->Paint(hdc);
    m_pButton->Paint(hdc);
}
