// CGeneralView: following the screen and the input panel.

#include "browser/GeneralView.h"
#include "browser/commands/SettingCommands.h"
#include "controls/fields/InputEdit.h"
#include "controls/text/FindBar.h"
#include "foundation/GlobalStrings.h"
#include "layout/Frame.h"
#include "platform/system/InputPanel.h"
#include "platform/window/Message.h"
#include "shell/ShellIntegration.h"
#include "shell/WindowMgr.h"
#include "ui/Metrics.h"

namespace {

/// What a multi-line field that is too tall leaves free of the room above the panel, in units.
constexpr int kTallFieldMargin = 11;

ZQCEditField* GetEditedField()
{
    ZQCEditField* field = GetInputEditOwner();
    return field && field->HasFocus() && field->m_fActive ? field : nullptr;
}

/// `bottom` is the lowest y that the bars and the panel leave visible. The field is measured again at once,
/// and what follows it moves.
void LimitHeight(ZQCEditField& field, int bottom)
{
    if (!field.Is(ObjectType::FieldEx) || field.GetItemRect().Height() <= bottom - GetUnit()) return;
    field.m_nFixedHeight = bottom - Scale(kTallFieldMargin);
    field.ClearReCalc();
    if (ZQCObject* parent = field.GetParent()) parent->AdjustPos(&field);
}

/// How far the frame must scroll to show `shown`, which the caller has made no taller than the view.
int DistanceToShow(const RECT& shown, const RECT& view)
{
    if (shown.top < view.top) return view.top - shown.top;
    return shown.bottom > view.bottom ? view.bottom - shown.bottom : 0;
}

/// Brings the whole field into view, or the caret's line where the field is taller than the view. The edit
/// window follows the field; it is never opened again, which would raise the input panel once more.
void ScrollIntoView(ZQCEditField& field, ZQCFrame& frame)
{
    field.PlaceEdit();
    const RECT rect = field.GetAbsRect();
    RECT view = field.GetViewRect().value_or(rect);
    view.bottom -= GetUnit();
    const std::optional<RECT> caret = field.GetCaretLineRect();
    const bool fits = rect.Height() <= view.Height();
    const int distance = fits || !caret ? DistanceToShow(rect, view) : DistanceToShow(*caret, view);
    if (distance != 0 && frame.ScrollBy(distance) != 0) field.PlaceEdit();
}

} // namespace

void CGeneralView::OnActivate(bool active)
{
    if (active && SipGetInfo().shown != m_bSipOn)
        SendMessage(ZQCWindowMgr::GetMainWindow(), WM_SETTINGCHANGE, SPI_SETSIPINFO);
}

void CGeneralView::OnScreenChanged(bool afterSettings)
{
    if (afterSettings) ApplyChosenSkin();
    const SIZE page = GetPageSize();
    Move(0, 0, page.cx, page.cy);
    MovePages(afterSettings);
    if (IsFindBarShown()) PlaceFindBar();
}

void CGeneralView::OnInputPanelChanged()
{
    if (IsSmartPhone()) return;
    const SIPINFO panel = SipGetInfo();
    m_bSipOn = panel.shown;
    const int covered = panel.shown ? panel.rect.Height() : 0;
    // The panel covers the window tab bar first.
    const int lift = std::max(0, covered - GetTabBarHeight());

    const SIZE page = GetPageSize();
    Move(0, 0, page.cx, page.cy - covered);
    RECT rect = GetFrameRect(ShowsStartTabs());
    rect.bottom -= lift;
    ZQCFrame* frame = GetCurFrame();
    if (frame) frame->Move(rect.left, rect.top, rect.Width(), rect.Height());

    ZQCEditField* field = GetEditedField();
    if (field) LimitHeight(*field, page.cy - covered - SoftKeyBarHeight());
    if (IsFindBarShown()) {
        GetFindBar().Move(0, rect.bottom, page.cx, FindBarHeight());
        if (field) field->PlaceEdit();
    } else if (field && frame) {
        ScrollIntoView(*field, *frame);
    }
    ZQCWindowMgr::Redraw();
}

void CGeneralView::OnEditStarted()
{
    if (!IsSmartPhone() || IsFindBarShown()) return;
    ZQCEditField* field = GetEditedField();
    ZQCFrame* frame = GetCurFrame();
    if (field && field->Is(ObjectType::FieldEx) && frame) ScrollIntoView(*field, *frame);
}
