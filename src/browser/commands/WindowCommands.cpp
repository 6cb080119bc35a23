#include "browser/commands/WindowCommands.h"

#include "browser/GeneralView.h"
#include "browser/commands/PageCommands.h"
#include "browser/commands/PhoneCommands.h"
#include "browser/commands/Screens.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Text.h"
#include "net/Traffic.h"
#include "shell/ExitPrompt.h"
#include "shell/Prompt.h"
#include "shell/WindowMgr.h"
#include "ui/softkeys/ToolsBar.h"

#include <optional>
#include <utility>

namespace {

/// Tells the user when there is no room for another window.
bool OpenBrowserWindow(CGeneralView& opener, ViewStart start, Placement placement)
{
    ZQCWindowMgr& windows = ZQCWindowMgr::GetInstance();
    if (windows.GetWindowCount() >= ZQCWindowMgr::kMaxWindows) {
        ShowPrompt(&opener, u"己达到最大窗口数", PromptStyle::Cancel, {.modal = true});
        return false;
    }
    windows.OpenWindow(CGeneralView::kDefaultTitle, std::make_unique<CGeneralView>(std::move(start)),
                       placement == Placement::Background);
    return true;
}

void ShowSwitchTip()
{
    const ZQCPage* view = ZQCWindowMgr::GetInstance().GetCurrentView();
    if (IsSmartPhone() && view && view->GetToolsBar())
        view->GetToolsBar()->ShowTip(u"按(3)键切换窗口", CGeneralView::kTipDuration);
}

} // namespace

void OpenStartWindow(CGeneralView& view)
{
    if (OpenBrowserWindow(view, {}, Placement::Front)) ShowSwitchTip();
}

void OpenLinkInWindow(CGeneralView& view, Placement placement)
{
    std::u16string address = GetFocusedLink(view);
    if (address.empty()) address = GetFocusedPictureLink(view);
    // "@name" is a place in this page, which another window has not got.
    if (address.empty() || address.starts_with(u'@')) return;
    // No window shows a call, so the number is dialled from here, as following the link would.
    if (const std::optional<std::u16string> number = ReadTelephoneLink(address)) {
        DialNumber(*number);
        return;
    }
    address = view.FillInPageVariables(address);
    OpenBrowserWindow(view, {.url = address, .opener = &view, .formStart = view.IsFetchedDirectly(address)},
                      placement);
}

void OpenDownloads()
{
    if (ShowDownloadsWindow()) ShowSwitchTip();
}

void OpenLocalPackage(std::u16string_view name, ShownAs kind)
{
    std::optional<Bytes> data = GetFileData(u"\\Extend\\" + std::u16string(name));
    if (!data || data->empty()) return;
    ZQCWindowMgr::GetInstance().PushView(std::make_unique<CGeneralView>(
        LocalPackage{.data = std::move(*data), .hasTabs = kind == ShownAs::StartPage}));
}

void CloseWindowOrExit(CGeneralView& view)
{
    ZQCWindowMgr& windows = ZQCWindowMgr::GetInstance();
    if (windows.GetWindowCount() == 1) return AskToExit(view);
    windows.CloseCurrentWindow();
    ZQCWindowMgr::Redraw();
}

void AskToExit(CGeneralView& view)
{
    ShowExitPrompt(view, CGeneralView::kExitPrompt);
}

void ShowTraffic(CGeneralView& view)
{
    const uint64_t sent = g_ullSentBytes;
    const uint64_t received = g_ullRecvBytes;
    ShowPrompt(&view,
               Format(u"当天：累计发送 %s,累计接收 %s\n当月：累计发送 %s,累计接收 %s",
                      FormatByteSize(g_ullTodaySent + sent), FormatByteSize(g_ullTodayRecv + received),
                      FormatByteSize(g_ullMonthSent + sent), FormatByteSize(g_ullMonthRecv + received)));
}
