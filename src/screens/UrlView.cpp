/*
 * Lists three addresses, each as a label followed by an underlined link. The constructor copies
 * them, and OnCreate makes the rows from the copies.
 */
#include "screens/UrlView.h"

#include "controls/text/CtrlTextEx.h"
#include "platform/kernel/Debug.h"
#include "platform/kernel/Thread.h"
#include "ui/FontMgr.h"

ZQCUrlView::ZQCUrlView(std::u16string_view page, std::u16string_view picture, std::u16string_view link)
    : ZQCListScreen(u"网址", Content::Lines),
      m_pageAddress(page),
      m_pictureAddress(picture),
      m_linkAddress(link)
{
}

void ZQCUrlView::OnCreate()
{
    SetFont(kFontContent);
    AddAddress(u"页面URL", m_pageAddress);
    AddAddress(u"图片URL", m_pictureAddress);
    AddAddress(u"链接URL", m_linkAddress);
    SetSoftKeys({u"确定", ScreenCommand::Accept}, {u"返回", ScreenCommand::Close});
}

void ZQCUrlView::AddAddress(std::u16string_view label, std::u16string_view address)
{
    // Added for an empty address too, so the three labels are there in each case.
    AddText(label);
    AddLink(address).m_fUnderline = true;
}

void ZQCUrlView::Paint(HDC hdc)
{
    const uint32_t start = GetTickCount();
    OnPaint(hdc);
    // The unsigned difference stays right when the tick counter wraps during the painting.
    DebugPrint("draw:%d\n", GetTickCount() - start);
}
