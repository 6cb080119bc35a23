/*
 * Notes a frame's tab and picture table once a page is built, and later hands the frame back only
 * while it is alive and still holds that same table.
 */
#include "browser/loading/BuiltPage.h"

#include "browser/home/HomeFrame.h"

BuiltPage::BuiltPage(ZQCFrame& frame)
    : m_frame(&frame),
      m_life(LiveRegistry::Get().Find(&frame)),
      m_tab(frame.GetCurTabIndex()),
      m_pictures(frame.GetAttachment())
{
}

ZQCFrame* BuiltPage::GetFrame() const
{
    // Liveness is tested before m_frame is dereferenced, as the pointer may dangle by now.
    if (!m_pictures || !LiveRegistry::Get().IsAlive(m_life)) return nullptr;
    const ZQCHomeTabRecord* tab = m_frame->GetTabRecord(m_tab);
    return m_pictures == (tab ? tab->m_pPictures : m_frame->GetAttachment()) ? m_frame : nullptr;
}

ZQCFrameBase* BuiltPage::GetContent() const
{
    ZQCFrame* frame = GetFrame();
    const ZQCHomeTabRecord* tab = frame ? frame->GetTabRecord(m_tab) : nullptr;
    return tab ? tab->m_pFrame : frame;
}
