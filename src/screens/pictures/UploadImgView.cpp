/*
 * Runs two tabs that differ in how they get a picture, and sends the shown tab's form. The first
 * soft key carries whatever command the shown tab wants next, so one key first gets the picture
 * and then sends it. Soft keys and the button in the tab both end in OnCommand. What changes a
 * tab's picture has to call UpdateSoftKeys afterwards, or the key keeps the old command.
 */
#include "screens/pictures/UploadImgView.h"

#include "browser/GeneralView.h"
#include "document/Form.h"
#include "document/RequestRecords.h"
#include "foundation/Files.h"
#include "net/cookies/CookieMgr.h"
#include "screens/pictures/UploadTab.h"
#include "shell/Prompt.h"
#include "shell/ShellIntegration.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"

#include <optional>

namespace {

constexpr int kStripUnits = 24;

std::u16string_view GetCaption(int command)
{
    switch (command) {
    case UploadCommand::TakePhoto: return u"拍照";
    case UploadCommand::Browse: return u"浏览";
    default: return u"上传";
    }
}

} // namespace

ZQCUploadImgView::ZQCUploadImgView(ZQCPage* owner) : ZQCTabbedScreen(u"发图片", Scale(kStripUnits), owner)
{
    AddTab(u"拍照上传", std::make_unique<ZQCUploadTab>(UploadCommand::TakePhoto));
    AddTab(u"本地上传", std::make_unique<ZQCUploadTab>(UploadCommand::Browse));
}

void ZQCUploadImgView::OnCreate()
{
    SelectTab(0);
}

ZQCUploadTab& ZQCUploadImgView::GetShownTab() const
{
    // The cast holds because the constructor adds tabs of this one type.
    return static_cast<ZQCUploadTab&>(GetShownPage());
}

void ZQCUploadImgView::UpdateSoftKeys()
{
    const int command = GetShownTab().GetCommand();
    SetSoftKeys({GetCaption(command), command}, {u"取消", ScreenCommand::Close});
}

void ZQCUploadImgView::OnItemActivate(ZQCObject* /*control*/, ZQCItemData* data)
{
    if (const auto* item = ItemAs<ItemPageCommand>(data)) OnCommand(item->command);
}

bool ZQCUploadImgView::OnCommand(int command)
{
    switch (command) {
    case UploadCommand::TakePhoto: TakePhoto(); break;
    case UploadCommand::Browse: ChooseFile(); break;
    case UploadCommand::Send: Send(); break;
    case ScreenCommand::Close: Cancel(); break;
    default: return ZQCTabbedScreen::OnCommand(command);
    }
    ZQCWindowMgr::Redraw();
    return true;
}

void ZQCUploadImgView::TakePhoto()
{
    if (const std::optional<std::u16string> path = CameraCapture()) AttachPicture(*path);
}

void ZQCUploadImgView::ChooseFile()
{
    const std::optional<std::u16string> path = ChooseAttachment();
    // The screen may have closed during the choice, and its tabs are then not to be touched.
    if (!path || !IsOpen()) return;

    if (IsFileSizeUnder1MB(*path))
        AttachPicture(*path);
    else
        ShowPrompt(this, u"您选择的图片大于1M，请换张重试！");
}

void ZQCUploadImgView::AttachPicture(std::u16string_view path)
{
    GetShownTab().AttachPicture(path);
    UpdateSoftKeys();
}

void ZQCUploadImgView::Send()
{
    const ZQCForm& form = GetShownTab().GetForm();
    const std::u16string& address = form.GetAction();
    if (address.empty()) return;

    g_PostBody = form.BuildSubmitRequest({.cookies = GetCookieForUrl(address)}).value_or(Bytes());
    // A request that could not be built leaves the screen open, with the picture still attached.
    if (g_PostBody.empty()) return;

    // The owner gets a pointer into the tab's form, so the message has to go out before Close.
    SendToOwner(WM_POST_FORM, ToParam(&address));
    // A body that nobody took must not go out with some later request.
    if (!HasOwner()) g_PostBody.clear();
    Close();
}

/// The first press drops the picture, the next closes the screen.
void ZQCUploadImgView::Cancel()
{
    if (!GetShownTab().HasPicture()) return Close();
    GetShownTab().Reset();
    UpdateSoftKeys();
}
