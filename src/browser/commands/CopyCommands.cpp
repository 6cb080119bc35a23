/*
 * Reads the selection and the page's text from the view's content frame, but clears the selection
 * on its current frame. The copies end in ZQCClipboard::Add, and those of the focused text and of
 * the whole page go through CopyAndTell to report success.
 */
#include "browser/commands/CopyCommands.h"

#include "browser/GeneralView.h"
#include "controls/text/CtrlTextEx.h"
#include "foundation/IniFile.h"
#include "foundation/Options.h"
#include "layout/Frame.h"
#include "screens/stores/Clipboard.h"
#include "shell/WindowMgr.h"

bool HasSelectedText(const CGeneralView& view)
{
    const ZQCFrameBase* content = view.GetContentFrame();
    return content && content->HasSelText();
}

void ClearSelectedText(CGeneralView& view)
{
    if (ZQCFrame* frame = view.GetCurFrame()) frame->ClearSelection(true);
    ZQCWindowMgr::Redraw();
}

void ToggleSelectMode(CGeneralView& view)
{
    // Runs in both directions, so that no selection is carried from one mode into the other.
    ClearSelectedText(view);
    const bool on = !ZQCOptions::GetInstance().m_bSelectMode;
    ZQCWindowMgr::GetInstance().SetSelectMode(on);
    // WriteIniValueLater names no file, so the selection has to come right before it.
    SelectIniFile(u"Setting.ini");
    WriteIniValueLater(u"OP_VIEW", u"CONTENT_SELECT_MODE", on ? u"1" : u"0");
}

void CopySelectedText(const CGeneralView& view)
{
    const ZQCFrameBase* content = view.GetContentFrame();
    if (!content) return;
    std::u16string text;
    ResetSelTextLine();
    content->GetSelText(text);
    ZQCClipboard::GetInstance().Add(text);
}

void CopyAndTell(CGeneralView& view, std::u16string_view text)
{
    // The message hangs on Add's result: a text that it turns down passes in silence.
    if (ZQCClipboard::GetInstance().Add(text)) view.Tell(u"复制到剪贴板成功");
}

void CopyFocusedText(CGeneralView& view)
{
    // The cast gives null for no focused element as well as for one of another kind, and then
    // nothing is copied.
    if (const auto* run = dynamic_cast<const ZQCCtrlTextEx*>(view.GetFocusedElement()))
        CopyAndTell(view, run->GetText());
}

void CopyPageText(CGeneralView& view, PageText which)
{
    const ZQCFrameBase* content = view.GetContentFrame();
    if (!content) return;
    std::u16string text;
    content->CollectText(text, which == PageText::Visible);
    CopyAndTell(view, text);
}
