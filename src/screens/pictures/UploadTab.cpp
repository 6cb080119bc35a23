/*
 * Holds a form with a title field and a hidden file field, and shows the picture below the title.
 * m_picture decides the state: AttachPicture and Reset change it together with the file field's
 * text, then ShowPictureOrButton swaps the controls and has the layout done anew. The form gets
 * only the path; the picture held here serves the preview.
 */
#include "screens/pictures/UploadTab.h"

#include "controls/CtrlButton.h"
#include "controls/CtrlImage.h"
#include "controls/fields/CtrlField.h"
#include "document/Form.h"
#include "foundation/GlobalStrings.h"
#include "platform/system/Screen.h"
#include "screens/Lists.h"
#include "ui/ItemData.h"
#include "ui/image/Image.h"

#include <utility>

namespace {

constexpr int kGapUnits = 10;

void ShrinkToBox(ZQCImage& picture, int width, int height)
{
    if (picture.GetWidth() > width || picture.GetHeight() > height) ScaleImageToBox(picture, width, height);
}

void CentreIn(ZQCObject& control, SIZE size, const RECT& box)
{
    control.Move(box.Centre().x - size.cx / 2, box.Centre().y - size.cy / 2, size.cx, size.cy);
}

} // namespace

// Members are initialised in the order of their declaration, and AddField needs m_form, so m_form
// has to stay declared before the fields.
ZQCUploadTab::ZQCUploadTab(int source)
    : m_source(source),
      m_form(AddForm(std::make_unique<ZQCForm>())),
      m_title(AddField(u"title")),
      m_file(AddField(u"file")),
      m_preview(Append(std::make_unique<ZQCCtrlImage>()))
{
    SetUpList(*this, ListContent::Lines);
    m_form->SetAction(g_strUploadImgUrl.Get());
    m_file->m_nKind = ControlKind::FilePicker;
    m_file->Hide();
    if (source == UploadCommand::Browse) {
        m_browse = Append(std::make_unique<ZQCCtrlButton>());
        m_browse->SetText(u"浏览");
        m_browse->SetItemData(MakeItemData(ItemPageCommand{.command = source}));
    }
    Reset();
}

ZQCUploadTab::~ZQCUploadTab() = default;

ZQCCtrlField* ZQCUploadTab::AddField(std::u16string_view name)
{
    ZQCCtrlField* field = Append(std::make_unique<ZQCCtrlField>());
    field->SetItemData(MakeItemData(ItemFormInput{.name = std::u16string(name)}));
    m_form->AddControl(field);
    return field;
}

void ZQCUploadTab::AttachPicture(std::u16string_view path)
{
    std::unique_ptr<ZQCImage> picture = CreateImageFromFile(path);
    // Nothing has been touched yet, so an earlier picture and its path stay together.
    if (!picture) return;

    // A square of the longer side: 320 by 320 on a screen of 240 by 320.
    const int side = std::max(GetScreenRect().Width(), GetScreenRect().Height());
    ShrinkToBox(*picture, side, side);
    m_picture = std::move(picture);
    m_file->SetText(path);
    ShowPictureOrButton();
}

void ZQCUploadTab::Reset()
{
    m_picture.reset();
    m_title->SetText(u"标题输入区");
    m_file->SetText({});
    ShowPictureOrButton();
}

void ZQCUploadTab::ShowPictureOrButton()
{
    Deactivate();
    LoseFocus();
    ClearReCalc();
    if (!m_browse) return;

    if (HasPicture()) {
        m_preview->Show();
        m_browse->Hide();
    } else {
        m_browse->Show();
        m_preview->Hide();
    }
}

void ZQCUploadTab::ReCalc(HDC hdc, bool force)
{
    // Once the flag is set, further calls return at once, whatever `force` says.
    if (std::exchange(m_fReCalc, true)) return;
    // The controls' own sizes come first, since the title's height and the button's size are used
    // below.
    for (const auto& control : m_vecChildren)
        control->ReCalc(hdc, force);

    const int gap = Scale(kGapUnits);
    RECT box = RECT::At(0, 0, m_rcItem.Width(), m_rcItem.Height()).Inflated(-gap, -gap);
    m_title->Move(box.left, box.top, box.Width(), m_title->GetItemRect().Height());
    box.top = m_title->GetItemRect().bottom + gap;
    PlacePicture(box);
    if (m_browse) CentreIn(*m_browse, m_browse->GetItemRect().Size(), box);
}

/// Without a picture the control outlines the whole box.
void ZQCUploadTab::PlacePicture(const RECT& box)
{
    const int margins = 2 * (m_preview->m_style.nSpacing + m_preview->m_style.nMargin);
    SIZE size{box.Width() - margins, box.Height() - margins};
    std::shared_ptr<ZQCImage> shown;
    if (m_picture) {
        // A copy is shrunk, so that a later, larger box can start from the full m_picture again.
        shown = std::make_shared<ZQCImage>(*m_picture);
        ShrinkToBox(*shown, size.cx, size.cy);
        size = shown->GetBitmap().Size();
    }
    m_preview->SetPicture(std::move(shown));
    m_preview->SetWidth(size.cx);
    m_preview->SetHeight(size.cy);
    CentreIn(*m_preview, {size.cx + margins, size.cy + margins}, box);
}
