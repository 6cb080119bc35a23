#include "layout/Frame.h"

#include "layout/MeasuringDC.h"
#include "ui/softkeys/TButton.h"

namespace {

void SetCaption(std::unique_ptr<ZQCTButton>& button, KeySide side, std::u16string_view caption,
                ZQCFrame& frame)
{
    if (!button) {
        button = std::make_unique<ZQCTButton>(side);
        button->SetParent(&frame);
    }
    button->SetCaption(caption);
    button->Enable(true);
}

} // namespace

ZQCFrame::ZQCFrame() : ZQCFrameBase(ObjectType::Frame)
{
    m_nFocusMode = FocusMode::AtPenDown;
}

ZQCFrame::~ZQCFrame()
{
    // The thread reads the picture table, and the forms point at the children.
    ZQCContainer::StopCalc();
    DeleteForms();
}

void ZQCFrame::ClearContent()
{
    ZQCFrameBase::ClearContent();
    m_pAttachment.reset();
    m_pLeftButton.reset();
    m_pRightButton.reset();
    m_Params.clear();
    m_offeredFile = {};
}

void ZQCFrame::ClearFrameCalc()
{
    ClearReCalc();
    MeasuringDC dc(m_nFontCode);
    ReCalc(&dc, false);
}

void ZQCFrame::SetLeftButton(std::u16string_view caption)
{
    SetCaption(m_pLeftButton, KeySide::Left, caption, *this);
}

void ZQCFrame::SetRightButton(std::u16string_view caption)
{
    SetCaption(m_pRightButton, KeySide::Right, caption, *this);
}

void ZQCFrame::SetLeftCommand(CommandId command)
{
    if (m_pLeftButton) m_pLeftButton->SetAction(command);
}

void ZQCFrame::SetRightCommand(CommandId command)
{
    if (m_pRightButton) m_pRightButton->SetAction(command);
}

void ZQCFrame::AddParam(int kind, int id, std::u16string_view value)
{
    m_Params.push_back({kind, id, std::u16string(value)});
}
