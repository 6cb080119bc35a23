/*
 * Lays out and paints a bar of one or two soft keys with a status item and a passing tip, and
 * handles the pen on it. Painting goes from back to front: background, pressed key, status item,
 * keys, tip. A press stores its key in m_pPressedKey, and the release decides whether that key's
 * action is carried out. The bar owns its status items, of which m_nStatusIndex picks the current
 * one. A tip brings a timer and a registration with the window manager, and StopTipTimer ends
 * both.
 */
#include "ui/softkeys/ToolsBar.h"

#include "foundation/GlobalStrings.h"
#include "foundation/Scale.h"
#include "platform/gdi/Text.h"
#include "platform/window/Window.h"
#include "shell/WindowMgr.h"
#include "shell/menu/MenuBar.h"
#include "ui/Bevel.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/Messages.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"
#include "ui/softkeys/CtrlProgress.h"
#include "ui/softkeys/CtrlText.h"

#include <algorithm>
#include <utility>

ZQCToolsBar::ZQCToolsBar(bool singleKey) : ZQCObject(ObjectType::ToolsBar), m_fSingleKey(singleKey)
{
    m_leftKey.SetParent(this);
    m_rightKey.SetParent(this);

    auto label = std::make_unique<ZQCCtrlText>();
    label->m_uDrawFlags = DT_CENTER;
    // The plain pointers to the label and the progress bar stay good because the vector owns the
    // objects and nothing removes them. The label goes in first, so it has index 0, to which Reset
    // returns.
    m_pStatusLabel = label.get();
    m_vecStatusItems.push_back(std::move(label));

    auto progress = std::make_unique<ZQCCtrlProgress>();
    m_pProgress = progress.get();
    m_vecStatusItems.push_back(std::move(progress));
}

ZQCToolsBar::~ZQCToolsBar()
{
    // The timer and the registration both refer to this object, so they must not outlast it.
    StopTipTimer();
}

void ZQCToolsBar::OnRemoved()
{
    // An open menu closes when it loses the pen.
    if (m_menuOpen) ReleaseCapture();
    StopTipTimer();
    for (const auto& item : m_vecStatusItems)
        item->OnRemoved();
    ZQCObject::OnRemoved();
}

// Keys

int ZQCToolsBar::GetKeyWidth()
{
    return Scale(45);
}

void ZQCToolsBar::SetLeftButton(std::u16string_view caption, SoftKeyAction action)
{
    m_leftKey.SetCaption(caption);
    SetLeftCommand(action);
}

void ZQCToolsBar::SetRightButton(std::u16string_view caption, SoftKeyAction action)
{
    // A caption for the right key turns a bar with a single key into one with two.
    m_fSingleKey = false;
    m_rightKey.SetCaption(caption);
    SetRightCommand(action);
}

void ZQCToolsBar::SetLeftIcon(std::u16string_view widget, SoftKeyAction action)
{
    m_leftKey.SetIcon(widget);
    SetLeftCommand(action);
}

void ZQCToolsBar::SetRightIcon(std::u16string_view widget, SoftKeyAction action)
{
    m_rightKey.SetIcon(widget);
    SetRightCommand(action);
}

void ZQCToolsBar::ReCalc(HDC hdc, bool force)
{
    ZQCObject::ReCalc(hdc, force);
    PlaceKeys();
}

void ZQCToolsBar::PlaceKeys()
{
    m_leftKey.Move(0, 0, GetKeyWidth(), m_rcItem.Height());
    // Keys are placed relative to the bar: with a bar of 240 and a key width of 45, the right key
    // starts at 195.
    m_rightKey.Move(m_rcItem.Width() - GetKeyWidth(), 0, GetKeyWidth(), m_rcItem.Height());
}

// Status items

void ZQCToolsBar::AdoptStatusItem(std::unique_ptr<ZQCObject> item)
{
    item->SetParent(this);
    // Taken before the item is added, the count is the new item's index, so the item becomes the
    // current one at once. The first one adopted gets index 2.
    m_nStatusIndex = Count(m_vecStatusItems);
    m_vecStatusItems.push_back(std::move(item));
}

ZQCObject* ZQCToolsBar::GetShownItem() const
{
    // In the remaining case, two keys with a right caption on another device, the result is null,
    // and callers must allow for that.
    const bool shown = m_fSingleKey || m_rightKey.IsIcon() || IsSmartPhone();
    return shown ? m_vecStatusItems[m_nStatusIndex].get() : nullptr;
}

void ZQCToolsBar::NextStatusText()
{
    // The constructor puts in two items, so the count is never zero here.
    m_nStatusIndex = (m_nStatusIndex + 1) % Count(m_vecStatusItems);
}

void ZQCToolsBar::Reset()
{
    m_pProgress->Reset();
    m_nStatusIndex = 0;
    m_leftKey.CancelPen();
    m_rightKey.CancelPen();
}

void ZQCToolsBar::SetStatusText(std::u16string_view text)
{
    m_pStatusLabel->SetText(text);
}

void ZQCToolsBar::SetProgressText(std::u16string_view text)
{
    m_pProgress->SetRequestStatusText(text);
}

void ZQCToolsBar::SetProgressRange(int low, int high, bool stepping)
{
    m_pProgress->SetRange(low, high, stepping);
}

void ZQCToolsBar::AdvanceProgress()
{
    m_pProgress->Advance();
}

// Tips

void ZQCToolsBar::ShowTip(std::u16string_view text, Milliseconds duration)
{
    // An earlier tip's timer must end first, because m_tipTimer is overwritten below and the old
    // id would be lost.
    StopTipTimer();
    m_strTip = text;
    ZQCWindowMgr::Redraw();

    // A timer id serves one object at a time, and another window's bar may be showing a tip too.
    m_tipTimer = ZQCWindowMgr::FindTimer(nullptr, TimerId::Tip) ? ToParam(this) : uintptr_t{TimerId::Tip};
    ZQCWindowMgr::RegisterObject(this);
    ZQCWindowMgr::SetTimer(this, m_tipTimer, duration);
}

LRESULT ZQCToolsBar::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == m_tipTimer) OnTipTimer();
    return ZQCObject::WndProc(message, wParam, lParam);
}

void ZQCToolsBar::OnTipTimer()
{
    // The timer is stopped at its first tick, so a tip is cleared once and the timer does not
    // repeat.
    StopTipTimer();
    m_strTip.clear();
    ZQCWindowMgr::Redraw();
}

void ZQCToolsBar::StopTipTimer()
{
    // Zero means that no timer runs. That makes repeated calls harmless and keeps each
    // UnregisterObject paired with the RegisterObject in ShowTip.
    if (m_tipTimer == 0) return;
    ZQCWindowMgr::KillTimer(this, std::exchange(m_tipTimer, 0));
    ZQCWindowMgr::UnregisterObject(this);
}

// Painting

ZQCDrawnWidget ZQCToolsBar::PaintBackground(HDC hdc, const RECT& rect)
{
    ZQCSkin& skin = ZQCSkin::GetInstance();
    ZQCDrawnWidget widget = skin.DrawWidget(hdc, u"bottombar", rect);
    if (!widget && !skin.DrawImage(hdc, u"bar", rect)) DrawPlainBar(hdc, rect);
    return widget;
}

void ZQCToolsBar::Paint(HDC hdc)
{
    ReCalc(hdc, false);
    RECT middle = GetAbsRect();
    const ZQCDrawnWidget background = PaintBackground(hdc, middle);
    PaintPressedKey(hdc, middle);

    ZQCObject* item = GetShownItem();
    // Without a status item the tip gets the whole bar. With one, a bar from 0 to 240 and keys of
    // 45 leave 45 to 195, or 45 to 240 for a single key.
    if (item) {
        middle.left += GetKeyWidth();
        if (!m_fSingleKey) middle.right -= GetKeyWidth();
    }
    const RECT tip = item ? PaintStatusItem(hdc, *item, middle, background) : middle;

    const FontScope font(hdc, ZQCFontMgr::GetInstance().GetFont(m_nFontCode));
    PaintKeys(hdc);
    if (m_strTip.empty()) return;
    const ScopedTextState colors(hdc, background.state);
    const ClipScope clip(hdc, tip);
    DrawTextEllipsis(hdc, m_strTip, tip, DT_CENTER | DT_VCENTER);
}

RECT ZQCToolsBar::PaintStatusItem(HDC hdc, ZQCObject& item, const RECT& middle,
                                  const ZQCDrawnWidget& background)
{
    // The label sizes itself to its text from the area's top-left corner, and a tip takes the room to its
    // right: the item stays in sight while a tip shows.
    item.SetRect(middle);
    item.ReCalc(hdc, true);
    const ScopedTextState colors(hdc, background.state, kWhite);
    item.Paint(hdc);
    RECT free = middle;
    // In an area from 45 to 195, an item ending at 105 leaves 105 to 195 for the tip. One that
    // ends at 245 is capped at 195, which leaves an empty rectangle instead of a reversed one.
    free.left = std::min(item.GetItemRect().right, middle.right);
    return free;
}

void ZQCToolsBar::PaintPressedKey(HDC hdc, const RECT& bar) const
{
    const int glow = Scale(100);
    ZQCSkin& skin = ZQCSkin::GetInstance();
    if (m_pPressedKey == &m_leftKey && !m_leftKey.IsIcon())
        skin.DrawWidget(hdc, u"bottom_push_left", {bar.left, bar.top, bar.left + glow, bar.bottom});
    else if (m_pPressedKey == &m_rightKey)
        skin.DrawWidget(hdc, u"bottom_push_right", {bar.right - glow, bar.top, bar.right, bar.bottom});
}

void ZQCToolsBar::PaintKeys(HDC hdc)
{
    m_leftKey.Paint(hdc);
    if (m_fSingleKey) return;
    // The key's own caption is not touched, so it is back with the first painting after the menu
    // has closed.
    if (m_menuOpen && !m_rightKey.IsIcon())
        m_rightKey.PaintCaption(hdc, u"取消");
    else
        m_rightKey.Paint(hdc);
}

// The pen

ZQCTButton* ZQCToolsBar::FindKeyAt(int x, int y)
{
    // A soft key may be pressed before the bar was first painted.
    PlaceKeys();
    // The keys were placed relative to the bar, so the point must be made relative too.
    x -= m_rcItem.left;
    y -= m_rcItem.top;
    if (m_leftKey.HitTest(x, y)) return &m_leftKey;
    if (!m_fSingleKey && m_rightKey.HitTest(x, y)) return &m_rightKey;
    return nullptr;
}

void ZQCToolsBar::OnLButtonDown(int x, int y)
{
    // Ends any earlier press first, so that its key or status item gives up the focus before a new
    // target takes it.
    CancelPen();
    ZQCObject::OnLButtonDown(x, y);

    m_pPressedKey = FindKeyAt(x, y);
    // Keys come before the status item where both would be hit.
    ZQCObject* target = m_pPressedKey ? m_pPressedKey : FindItemAt(x, y);
    if (!target) return;
    target->SetFocus();
    target->OnLButtonDown(x, y);
    // The focus gives a key its pressed look, and this shows it at once.
    ZQCWindowMgr::RedrawNow();
}

ZQCObject* ZQCToolsBar::FindItemAt(int x, int y) const
{
    // The point is used as it came, unlike in FindKeyAt, because PaintStatusItem sets the item's
    // rectangle from GetAbsRect.
    ZQCObject* item = GetShownItem();
    return item && item->HitTest(x, y) ? item : nullptr;
}

void ZQCToolsBar::OnLButtonUp(int x, int y)
{
    const ZQCTButton* key = m_pPressedKey;
    // A pen that went down on a key and is lifted over the status item does not count for the
    // item.
    if (ZQCObject* item = FindItemAt(x, y); item && !key) item->OnLButtonUp(x, y);

    // A key fires only if it was pressed, still has the focus and is under the pen at the release.
    // This must be settled before CancelPen, which takes the focus away and clears m_pPressedKey.
    const bool fires = key && key->HasFocus() && FindKeyAt(x, y) == key;
    CancelPen();
    ZQCWindowMgr::Redraw();
    if (!key) ZQCWindowMgr::UpdateNow();
    // Fire comes last, when the press is already undone, so a menu opens with no key held.
    if (fires) Fire(key->GetAction());
}

void ZQCToolsBar::CancelPen()
{
    ZQCObject::CancelPen();
    ZQCObject* pressed = std::exchange(m_pPressedKey, nullptr);
    // Without a pressed key the current status item is released, whether or not it is shown.
    if (!pressed) pressed = m_vecStatusItems[m_nStatusIndex].get();
    pressed->CancelPen();
    pressed->KillFocus();
}

void ZQCToolsBar::Fire(SoftKeyAction action)
{
    // Both kinds of action go through the parent, so a bar without one does nothing.
    if (!m_pParent) return;
    if (action.menu)
        OpenMenu(*action.menu);
    else
        ZQCWindowMgr::PostCall(m_pParent, WM_COMMAND, action.command.ToWParam());
}

void ZQCToolsBar::OpenMenu(ZQCMenuBar& menu)
{
    // The parent hears of the menu before the menu is shown.
    ZQCWindowMgr::SendCall(m_pParent, WM_CHILD_NOTIFY, ToParam(&menu));
    m_pParent->Deactivate();

    // The flag is set around ShowMenu because PaintKeys and OnRemoved read it while the menu is
    // open. The bar has to outlive that call, since the flag is written again after it.
    m_menuOpen = true;
    ZQCWindowMgr::Redraw();
    menu.ShowMenu(*this);
    m_menuOpen = false;
}
