#include "controls/CtrlImage.h"

#include "controls/PlainLook.h"
#include "foundation/TraceScope.h"
#include "platform/system/Screen.h"
#include "platform/window/Keys.h"
#include "shell/WindowMgr.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/ImageTable.h"
#include "ui/LayoutLock.h"
#include "ui/image/Image.h"
#include "ui/skin/Skin.h"

namespace {

constexpr int kAltPaddingUnits = 2;
constexpr int kScreenMarginUnits = 20;
constexpr int kMarkerUnits = 10;
constexpr COLORREF kFocusBorder = WebColor(0x2487FF);
constexpr COLORREF kDarkPlaceholder = WebColor(0x475D85);

void DrawFocusBorder(HDC hdc, const RECT& rect)
{
    const auto look = ZQCSkin::GetInstance().GetWidgetState(u"image_ctrl", WidgetState::Hover);
    Rectangle(hdc, rect,
              {look && look->borderColor != kNoColor ? look->borderColor : kFocusBorder, Scale(1)});
}

void DrawBigPictureMarker(HDC hdc, const RECT& picture)
{
    const int side = Scale(kMarkerUnits);
    const RECT box = RECT::At(picture.right - Scale(1) - side, picture.top + Scale(1), side, side);
    ZQCSkin& skin = ZQCSkin::GetInstance();
    if (!skin.DrawWidget(hdc, u"symbol", box) && !skin.DrawImage(hdc, u"012", box))
        DrawPlusBox(hdc, box, kWhite, PlainColor::kFrame);
}

} // namespace

SIZE GetPictureBox()
{
    const RECT screen = GetScreenRect();
    return {screen.Width() - Scale(kScreenMarginUnits), screen.Height() - Scale(kScreenMarginUnits)};
}

SIZE GetShownSize(const ZQCImage& picture)
{
    const SIZE box = GetPictureBox();
    const SIZE scaled{Scale(picture.GetWidth()), Scale(picture.GetHeight())};
    return scaled.cx > box.cx || scaled.cy > box.cy ? SIZE{picture.GetWidth(), picture.GetHeight()} : scaled;
}

ZQCCtrlImage::ZQCCtrlImage() : ZQCObject(ObjectType::CtrlImage, ControlKind::Picture)
{
    // The picture's arrival is a message that names the control, which may be gone by then.
    ZQCWindowMgr::RegisterObject(this);
}

void ZQCCtrlImage::SetWidth(int width)
{
    m_nPicWidth = width;
    m_nMaxWidth = width + 2 * GetMargin();
}

void ZQCCtrlImage::SetHeight(int height)
{
    m_nPicHeight = height;
    m_nFixedHeight = height + 2 * GetMargin();
}

void ZQCCtrlImage::SetPicture(std::shared_ptr<ZQCImage> picture)
{
    m_pPicture = std::move(picture);
    m_fBuiltin = false;
}

void ZQCCtrlImage::SetBuiltinPicture(std::shared_ptr<ZQCImage> picture)
{
    m_pPicture = std::move(picture);
    m_fBuiltin = true;
}

bool ZQCCtrlImage::AwaitsSizeFrom(const ZQCImageTable& table) const
{
    return m_pPictureTable.get() == &table && (m_nPicWidth <= 0 || m_nPicHeight <= 0);
}

void ZQCCtrlImage::FitPicture(const ZQCImage& picture)
{
    // The layout thread may be measuring this very control.
    const LayoutLock lock;
    const SIZE size = GetShownSize(picture);
    SetWidth(size.cx);
    SetHeight(size.cy);
    AdjustPos(this);
}

std::shared_ptr<ZQCImage> ZQCCtrlImage::GetShownPicture() const
{
    if (m_pPictureTable) {
        if (auto picture = m_pPictureTable->GetAt(m_nPictureIndex); picture && picture->IsValid())
            return picture;
    }
    return m_pPicture && m_pPicture->IsValid() ? m_pPicture : nullptr;
}

SIZE ZQCCtrlImage::GetNaturalSize() const
{
    if (const auto picture = GetShownPicture()) return GetShownSize(*picture);
    if (m_strAlt.empty()) return {};

    const HFONT font = ZQCFontMgr::GetInstance().GetFont(m_nFontCode);
    const int padding = 2 * Scale(kAltPaddingUnits);
    return {font->GetWidth(m_strAlt) + padding, font->GetMetrics().LineHeight() + padding};
}

void ZQCCtrlImage::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    if (m_nPicWidth <= 0 || m_nPicHeight <= 0) {
        const SIZE size = GetNaturalSize();
        SetWidth(size.cx);
        SetHeight(size.cy);
    }
    m_rcItem =
        RECT::At(m_rcItem.left, m_rcItem.top, m_nPicWidth + 2 * GetMargin(), m_nPicHeight + 2 * GetMargin());
    m_fReCalc = true;
}

void ZQCCtrlImage::AdjustPos(ZQCObject* changed)
{
    const ZQCTraceScope trace("ZQCCtrlImage::AdjustPos");
    DebugPrint("pObj: %08X\n", ToParam(changed));
    if (m_pParent) m_pParent->AdjustPos(this);
}

void ZQCCtrlImage::Paint(HDC hdc)
{
    const RECT rect = GetAbsRect();
    if (const auto picture = GetShownPicture()) {
        const RECT area =
            RECT::At(rect.left + GetMargin(), rect.top + GetMargin(), m_nPicWidth, m_nPicHeight);
        if (m_fBuiltin && picture == m_pPicture)
            picture->DrawTransparent(hdc, area.left, area.top);
        else if (GetUnit() == 1 && picture->GetWidth() <= m_nPicWidth && picture->GetHeight() <= m_nPicHeight)
            picture->Draw(hdc, area.left, area.top);
        else
            picture->StretchDraw(hdc, area);
        if (m_fBigPic) DrawBigPictureMarker(hdc, area);
    } else if (m_fPlaceholder) {
        PaintPlaceholder(hdc, rect);
    }

    // Last, because the placeholder's outline lies on the same pixels.
    if (IsEnabled() && m_fFocus) DrawFocusBorder(hdc, rect);
}

void ZQCCtrlImage::PaintPlaceholder(HDC hdc, const RECT& rect) const
{
    Rectangle(hdc, rect, {PlainColor::kFrame, Scale(1)},
              ZQCSkin::GetInstance().m_fIgnoreFontColor ? kDarkPlaceholder : kWhite);

    const FontScope font(hdc, ZQCFontMgr::GetInstance().GetFont(m_nFontCode), PlainColor::kFrame);
    const int padding = Scale(kAltPaddingUnits);
    DrawText(hdc, m_strAlt, rect.Inflated(-padding, -padding), DT_CENTER | DT_VCENTER);
}

void ZQCCtrlImage::OnLButtonUp(int x, int y)
{
    m_fPenDown = false;
    if (HitTest(x, y)) ReportActivation();
}

bool ZQCCtrlImage::OnKeyUp(int key)
{
    if (key != VK_RETURN || !IsEnabled()) return false;
    ReportActivation();
    return true;
}
