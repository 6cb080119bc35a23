#include "controls/ImageItem.h"

#include "controls/PlainLook.h"
#include "controls/text/CtrlTextEx.h"
#include "foundation/Scale.h"
#include "foundation/TraceScope.h"
#include "platform/window/Keys.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/ItemData.h"
#include "ui/TextState.h"
#include "ui/image/Image.h"
#include "ui/skin/Skin.h"

namespace {

// In units.
constexpr int kPaddingLeft = 4;
constexpr int kPaddingTop = 3;
constexpr int kPaddingBottom = 4;
constexpr int kTextGap = 4;     ///< Beside the texts.
constexpr int kLinePadding = 2; ///< Above and below each line.
constexpr int kCaptionInset = 5;
constexpr int kAroundPicture = 10; ///< The least that a row is higher than its picture.

int RowHeight(HFONT font)
{
    return font->GetMetrics().LineHeight() + 2 * Scale(kLinePadding);
}

/// Returns the width of what it drew.
int DrawLine(HDC hdc, std::u16string_view line, const RECT& row)
{
    std::u16string text(line);
    std::ranges::replace_if(
        text, [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
    // The line was wrapped before its breaks took up room.
    text.resize(GetTextExtentExPoint(hdc, text, row.Width()));
    DrawText(hdc, text, row, DT_VCENTER);
    return GetTextExtentPoint(hdc, text).cx;
}

} // namespace

ZQCImageItem::ZQCImageItem() : ZQCObject(ObjectType::ImageItem)
{
    m_nAlign = Align::Top;
}

ZQCImageItem::~ZQCImageItem() = default;

void ZQCImageItem::SetTitle(std::u16string_view text, std::u16string_view more)
{
    m_nTitleSplit = text.size();
    m_title.SetText(std::u16string(text).append(more));
}

void ZQCImageItem::SetCaption(std::u16string_view text, std::unique_ptr<ZQCItemData> data)
{
    if (!m_pCaption) {
        m_pCaption = std::make_unique<ZQCCtrlTextEx>();
        m_pCaption->SetParent(this);
        m_pCaption->SetFont(kFontContent);
        m_pCaption->m_fInteractive = true;
        m_pCaption->m_fLink = true;
        m_pCaption->m_fUnderline = true;
    }
    m_pCaption->SetText(std::u16string(text));
    m_pCaption->SetItemData(std::move(data));
}

HFONT ZQCImageItem::GetTitleFont() const
{
    return ZQCFontMgr::GetInstance().GetFont(m_nFontCode, m_fTitleBold ? kFontBold : kFontPlain);
}

HFONT ZQCImageItem::GetDetailFont() const
{
    return ZQCFontMgr::GetInstance().GetFont(m_nFontCode);
}

SIZE ZQCImageItem::GetPictureSize() const
{
    return m_pImage ? SIZE{m_pImage->GetWidth(), m_pImage->GetHeight()} : SIZE{};
}

// Layout

void ZQCImageItem::ReCalc(HDC hdc, bool /*force*/)
{
    if (IsHidden()) {
        m_fReCalc = true;
        return;
    }

    // An empty row stays unmeasured: it is waiting to be filled.
    if (GetTitle().empty() && GetDetail().empty() && !m_pImage) {
        m_rcItem = RECT::At(m_rcItem.left, m_rcItem.top, 0, 0);
        if (m_pCaption) m_pCaption->Move(0, 0, 0, 0);
        return;
    }

    if (m_nMaxWidth < 1) m_nMaxWidth = kAutomatic;
    m_rcItem.right = m_rcItem.left + GetMaxWidth(false);
    WrapTexts(hdc);
    m_rcItem.bottom = m_rcItem.top + MeasureHeight();
    if (m_pCaption) PlaceCaption();
    m_fReCalc = true;
}

void ZQCImageItem::WrapTexts(HDC hdc)
{
    const int width = m_rcItem.Width() - GetPictureSize().cx - Scale(2 * kTextGap + 3);
    const FontScope font(hdc, GetTitleFont());
    m_title.WrapTextLines(hdc, width);
    SelectFont(hdc, GetDetailFont());
    m_detail.WrapTextLines(hdc, width);
}

int ZQCImageItem::MeasureHeight() const
{
    const bool isFixed = m_nFixedHeight != kAutomatic;
    if (isFixed && m_nMaxWidth != kAutomatic) return m_nFixedHeight;

    int height = 0;
    if (!GetTitle().empty()) height += Scale(kPaddingTop + kPaddingBottom) + RowHeight(GetTitleFont());
    if (!GetDetail().empty())
        height += RowHeight(GetDetailFont()) * (m_fFocus ? std::max(Count(m_detail.GetLines()), 1) : 1);
    if (isFixed && m_fFocus && height > 0) height = m_nFixedHeight;
    if (!m_fNoSeparator) height += Scale(1);
    return std::max(height, GetPictureSize().cy + Scale(kAroundPicture));
}

void ZQCImageItem::PlaceCaption()
{
    const SIZE size = m_pCaption->Measure();
    const int inset = Scale(kCaptionInset);
    m_pCaption->Move(m_rcItem.Width() - inset - size.cx, m_rcItem.Height() - inset - size.cy, size.cx,
                     size.cy);
}

void ZQCImageItem::ClearReCalc()
{
    ZQCObject::ClearReCalc();
    m_title.Clear();
    m_detail.Clear();
    if (!m_pCaption) return;

    m_pCaption->KillFocus();
    m_pCaption->ClearReCalc();
}

void ZQCImageItem::AdjustPos(ZQCObject* changed)
{
    const ZQCTraceScope trace("ZQCImageItem::AdjustPos");
    DebugPrint("pObj: %08X\n", ToParam(changed));
    if (m_pParent) m_pParent->AdjustPos(this);
}

int ZQCImageItem::AdjustPos(HDC hdc)
{
    const ZQCTraceScope trace("ZQCImageItem::AdjustPos");
    DebugPrint("hdc: %08X\n", ToParam(hdc));

    const int oldBottom = m_rcItem.bottom;
    if (!m_rcItem.IsEmpty()) ReCalc(hdc, false);
    const int growth = m_rcItem.bottom - oldBottom;
    DebugPrint("nAdjust: %d\n", growth);
    return growth;
}

// Painting

void ZQCImageItem::Paint(HDC hdc)
{
    const RECT rect = GetAbsRect();
    if (IsHidden() || rect.IsEmpty()) return;

    if (!m_fNoSeparator) DrawRowSeparator(hdc, rect);
    std::optional<ZQCSkinState> look = PaintBackground(hdc, rect);

    RECT area{rect.left + Scale(kPaddingLeft), rect.top + Scale(kPaddingTop), rect.right,
              rect.bottom - Scale(kPaddingBottom)};
    if (m_pImage) m_pImage->Draw(hdc, area.left, area.top + Scale(kLinePadding));
    area.left += GetPictureSize().cx + Scale(kTextGap + 2);

    if (!GetTitle().empty()) {
        if (!m_strTextSkinName.empty()) look = ZQCSkin::GetInstance().GetWidgetState(m_strTextSkinName);
        const RECT row{area.left, area.top, area.right - Scale(5), area.top + RowHeight(GetTitleFont())};
        PaintTitle(hdc, row, look);
        area.top = row.bottom;
    }
    if (!GetDetail().empty()) PaintDetail(hdc, area, look);
}

std::optional<ZQCSkinState> ZQCImageItem::PaintBackground(HDC hdc, const RECT& rect) const
{
    ZQCSkin& skin = ZQCSkin::GetInstance();
    if (m_pCaption) return skin.GetWidgetState(m_strSkinName);

    WidgetState state = m_fFocus ? WidgetState::Hover : WidgetState::Normal;
    if (m_fPenDown) state = WidgetState::Push;
    const ZQCDrawnWidget widget = skin.DrawWidget(hdc, m_strSkinName, rect, state);
    if (!widget && !skin.DrawImage(hdc, u"028", rect)) DrawPlainRow(hdc, rect, m_fPenDown);
    return widget.state;
}

void ZQCImageItem::PaintTitle(HDC hdc, const RECT& row, const std::optional<ZQCSkinState>& look) const
{
    if (m_title.GetLines().empty()) return;

    const bool hasTextWidget = !m_strTextSkinName.empty();
    ZQCTextState state = SkinOrPlainText(look, hasTextWidget ? kNoColor : m_crTitle);
    if (hasTextWidget) state.isOpaque = false;
    const FontScope font(hdc, GetTitleFont());
    const ScopedTextState colors(hdc, state);

    const ZQCTextLine line = m_title.GetLines().front();
    const size_t split = m_nTitleSplit > 0 ? std::min(m_nTitleSplit, line.size()) : line.size();
    RECT rest = row;
    rest.left += DrawLine(hdc, line.substr(0, split), row);
    SetTextColor(hdc, PlainColor::kLink);
    DrawLine(hdc, line.substr(split), rest);
}

void ZQCImageItem::PaintDetail(HDC hdc, const RECT& area, const std::optional<ZQCSkinState>& look) const
{
    const FontScope font(hdc, GetDetailFont());
    const ScopedTextState colors(hdc, look);

    RECT row = RECT::At(area.left, area.top, area.Width(), RowHeight(GetDetailFont()));
    for (const ZQCTextLine line : m_detail.GetLines()) {
        if (row.bottom > area.bottom) break;
        DrawLine(hdc, line, row);
        if (!m_fFocus) break;
        row = row.Offset(0, row.Height());
    }
    if (m_pCaption) m_pCaption->Paint(hdc);
}

// Input

void ZQCImageItem::SetFocus()
{
    ZQCObject::SetFocus();
    if (m_pCaption) m_pCaption->SetFocus();
}

void ZQCImageItem::KillFocus()
{
    ZQCObject::KillFocus();
    if (m_pCaption) m_pCaption->KillFocus();
}

bool ZQCImageItem::HitsCaption(int x, int y) const
{
    return m_pCaption && m_pCaption->HitTest(x - m_rcItem.left, y - m_rcItem.top);
}

bool ZQCImageItem::HitTest(int x, int y) const
{
    return ZQCObject::HitTest(x, y) && (!m_pCaption || HitsCaption(x, y));
}

void ZQCImageItem::OnLButtonDown(int x, int y)
{
    m_fPenDown = true;
    if (m_pCaption && HitTest(x, y)) m_pCaption->OnLButtonDown(x - m_rcItem.left, y - m_rcItem.top);
}

void ZQCImageItem::OnLButtonUp(int x, int y)
{
    m_fPenDown = false;
    if (!ZQCObject::HitTest(x, y)) return;

    if (HitsCaption(x, y))
        m_pCaption->OnLButtonUp(x - m_rcItem.left, y - m_rcItem.top);
    else
        ReportActivation();
}

bool ZQCImageItem::OnKeyUp(int key)
{
    if (!IsEnabled()) return true;
    if (key != VK_RETURN) return false;

    if (m_pCaption)
        m_pCaption->ReportActivation();
    else
        ReportActivation();
    return true;
}
