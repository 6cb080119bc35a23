#include "screens/ListScreen.h"

#include "controls/CtrlTextEx.h"
#include "controls/ImageItem.h"
#include "layout/Container.h"
#include "shell/WindowMgr.h"

#include <utility>

ZQCListScreen::ZQCListScreen(std::u16string_view title, Content content, int fontCode, ZQCPage* owner)
    : ZQCScreen(title, owner)
{
    m_nFontCode = fontCode;
    m_pList = AddChild(std::make_unique<ZQCContainer>());
    m_pList->SetMargins(Scale(2), Scale(3), Scale(2), Scale(3));
    m_pList->m_nSpacing = content == Content::Rows ? 0 : Scale(5);
    m_pList->m_nScrollMode = content == Content::Rows ? ScrollMode::Animated : ScrollMode::Immediate;
    m_pList->m_nFocusMode = FocusMode::Stepwise;
    m_pList->m_fDrawBackground = true;
    m_pFocusObj = m_pList;
    Place(*m_pList, GetContentRect());
}

void ZQCListScreen::ReLayout()
{
    PlaceList(GetContentRect());
}

void ZQCListScreen::PlaceList(const RECT& rect)
{
    // The fonts may have changed.
    m_pList->ClearReCalc();
    if (rect == m_pList->GetItemRect()) return;

    ZQCObject* focused = m_pList->GetFocusObj();
    if (IsInFront()) Deactivate();
    Place(*m_pList, rect);
    if (focused == m_pList) return;
    m_pList->FinishCalc();
    focused->SetSelfFocus(nullptr);
    Reveal(*focused);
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
    m_scrollBeforeClear = m_pList->GetScrollPos();
    m_pList->ClearContent();
    ZQCWindowMgr::Redraw();
}

void ZQCListScreen::FocusRow(int index)
{
    const int scroll = std::exchange(m_scrollBeforeClear, 0);
    index = std::min(index, m_pList->GetChildCount() - 1);
    const ZQCObject* row = m_pList->GetChild(index);
    if (!row) return;

    m_pList->SetFocusIndex(index);
    m_pList->FinishCalc();
    m_pList->Scroll(scroll);
    Reveal(*row);
}

void ZQCListScreen::Reveal(const ZQCObject& part)
{
    const RECT view = m_pList->GetAbsRect();
    m_pList->Scroll(std::min(0, view.bottom - m_pList->m_nMarginBottom - part.GetAbsRect().bottom));
    m_pList->Scroll(std::max(0, view.top + m_pList->m_nMarginTop - part.GetAbsRect().top));
}

ZQCItemData* ZQCListScreen::GetFocusedData() const
{
    const ZQCObject* row = m_pList->GetChild(m_pList->GetFocusIndex());
    return row ? row->GetItemData() : nullptr;
}
