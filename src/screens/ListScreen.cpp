/*
 * Gives a screen a single list that holds its content and its focus, with helpers that append
 * rows, text and links. The constructor creates the list, so derived screens can fill it in
 * OnCreate. To refill, they call ClearRows, append the new rows and then call FocusRow, with the
 * scroll position handed over in m_scrollBeforeClear.
 */
#include "screens/ListScreen.h"

#include "controls/ImageItem.h"
#include "controls/text/CtrlTextEx.h"
#include "layout/Container.h"
#include "shell/WindowMgr.h"

#include <utility>

ZQCListScreen::ZQCListScreen(std::u16string_view title, Content content, ZQCPage* owner)
    : ZQCScreen(title, owner)
{
    m_pList = AddChild(std::make_unique<ZQCContainer>());
    SetUpList(*m_pList, content);
    m_pFocusObj = m_pList;
    Place(*m_pList, GetContentRect());
}

void ZQCListScreen::ReLayout()
{
    PlaceList(GetContentRect());
}

void ZQCListScreen::PlaceList(const RECT& rect)
{
    // A screen in front is deactivated before its list changes place, but not when the rectangle
    // stays the same.
    if (rect != m_pList->GetItemRect() && IsInFront()) Deactivate();
    MoveList(*m_pList, rect);
}

ZQCImageItem& ZQCListScreen::AddRow(std::shared_ptr<ZQCImage> icon, std::u16string_view title)
{
    ZQCImageItem& row = *m_pList->Append(std::make_unique<ZQCImageItem>());
    row.SetPicture(std::move(icon));
    row.SetTitle(title);
    return row;
}

ZQCImageItem& ZQCListScreen::AddLinkRow(std::shared_ptr<ZQCImage> icon, std::u16string_view title)
{
    // The look is set after AddRow, and a caller may change it again through the returned
    // reference, which is good only while the row is in the list.
    ZQCImageItem& row = AddRow(std::move(icon), title);
    row.m_strSkinName = u"block_content";
    row.m_strTextSkinName = u"link";
    row.m_fNoSeparator = true;
    row.SetTitleBold(false);
    return row;
}

ZQCCtrlTextEx& ZQCListScreen::AddText(std::u16string_view text)
{
    ZQCCtrlTextEx& run = *m_pList->Append(std::make_unique<ZQCCtrlTextEx>(text));
    run.Enable(false);
    return run;
}

ZQCCtrlTextEx& ZQCListScreen::AddLink(std::u16string_view text)
{
    ZQCCtrlTextEx& run = *m_pList->Append(std::make_unique<ZQCCtrlTextEx>(text));
    run.m_fInteractive = true;
    run.m_fLink = true;
    return run;
}

void ZQCListScreen::ClearRows()
{
    // The position has to be read while the old rows are still there.
    m_scrollBeforeClear = m_pList->GetScrollPos();
    m_pList->ClearContent();
    ZQCWindowMgr::Redraw();
}

void ZQCListScreen::FocusRow(int index)
{
    // The exchange uses up the saved position, so a later FocusRow without a ClearRows passes 0.
    FocusListRow(*m_pList, index, std::exchange(m_scrollBeforeClear, 0));
}

ZQCItemData* ZQCListScreen::GetFocusedData() const
{
    const ZQCObject* row = m_pList->GetChild(m_pList->GetFocusIndex());
    return row ? row->GetItemData() : nullptr;
}
