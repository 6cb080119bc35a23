/*
 * Keeps a decoded picture beside the bytes it came from, so that saving writes those bytes and
 * encodes nothing. m_scroll has to stay between 0 and the overhang, which depends on both the
 * picture and the pane, so a change of either centres it again. The pen and the arrow keys both
 * scroll through ScrollBy, which keeps the same limits and asks for the redraw.
 */
#include "screens/pictures/ImagePane.h"

#include "foundation/Files.h"
#include "foundation/Scale.h"
#include "platform/gdi/Shapes.h"
#include "platform/window/Keys.h"
#include "shell/WindowMgr.h"
#include "ui/image/Image.h"

namespace {

constexpr int kKeyStepUnits = 20;

} // namespace

ZQCImagePane::ZQCImagePane() = default;

ZQCImagePane::~ZQCImagePane() = default;

bool ZQCImagePane::SetImageData(ByteView file)
{
    m_pPicture = CreateImageFromBuffer(file);
    m_file = m_pPicture ? ToBytes(file) : Bytes();
    Centre();
    return m_pPicture != nullptr;
}

bool ZQCImagePane::SaveToFile(std::u16string_view path) const
{
    return SaveBuffer(path, m_file);
}

SIZE ZQCImagePane::GetOverhang() const
{
    if (!m_pPicture) return {};
    return {std::max(0, m_pPicture->GetWidth() - m_rcItem.Width()),
            std::max(0, m_pPicture->GetHeight() - m_rcItem.Height())};
}

void ZQCImagePane::Centre()
{
    // A picture 400 wide in a pane 240 wide hangs over by 160 and shows from column 80.
    m_scroll = {GetOverhang().cx / 2, GetOverhang().cy / 2};
}

void ZQCImagePane::Move(int x, int y, int width, int height)
{
    ZQCObject::Move(x, y, width, height);
    Centre();
}

void ZQCImagePane::ScrollBy(int dx, int dy)
{
    // Subtracted, since dragging to the right uncovers what lies further left. The upper limit is
    // at least 0, as std::clamp needs.
    m_scroll = {std::clamp(m_scroll.x - dx, 0, GetOverhang().cx),
                std::clamp(m_scroll.y - dy, 0, GetOverhang().cy)};
    ZQCWindowMgr::Redraw();
}

void ZQCImagePane::Paint(HDC hdc)
{
    const RECT pane = GetAbsRect();
    FillRect(hdc, pane, kBlack);
    if (!m_pPicture) return;

    const int width = std::min(m_pPicture->GetWidth(), pane.Width());
    const int height = std::min(m_pPicture->GetHeight(), pane.Height());
    const RECT shown = RECT::At(pane.left + (pane.Width() - width) / 2,
                                pane.top + (pane.Height() - height) / 2, width, height);
    m_pPicture->DrawPart(hdc, shown, m_scroll);
}

void ZQCImagePane::OnLButtonDown(int x, int y)
{
    ZQCObject::OnLButtonDown(x, y);
    m_ptPen = {x, y};
}

void ZQCImagePane::OnMouseMove(int x, int y)
{
    if (!IsPenDown()) return;
    ScrollBy(x - m_ptPen.x, y - m_ptPen.y);
    // The next move counts from here, not from where the pen went down.
    m_ptPen = {x, y};
}

bool ZQCImagePane::OnKeyDown(int key)
{
    const int step = Scale(kKeyStepUnits);
    switch (key) {
    case VK_LEFT: ScrollBy(step, 0); break;
    case VK_UP: ScrollBy(0, step); break;
    case VK_RIGHT: ScrollBy(-step, 0); break;
    case VK_DOWN: ScrollBy(0, -step); break;
    default: return false;
    }
    return true;
}
