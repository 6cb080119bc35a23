/*
 * Sends forms, fetches their code pictures and shows the files chosen for them. SubmitForm first
 * lets a dial action or a refused address end the matter, then offers to save the login, and
 * starts the request last, after checking that the page and form are still the same. The file
 * picker's commands all end in ShowChosenFile, which keeps the field and the picture row in step.
 */
#include "browser/commands/FormCommands.h"

#include "browser/GeneralView.h"
#include "browser/commands/PhoneCommands.h"
#include "controls/CtrlButton.h"
#include "controls/CtrlImage.h"
#include "controls/ImageItem.h"
#include "controls/fields/CtrlField.h"
#include "document/Form.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Options.h"
#include "layout/Frame.h"
#include "screens/stores/UserInfo.h"
#include "shell/Prompt.h"
#include "shell/ShellIntegration.h"
#include "shell/WindowMgr.h"
#include "ui/BuiltinImages.h"
#include "ui/ViewCommand.h"
#include "ui/image/Image.h"

#include <optional>

namespace {

constexpr int kThumbnailSize = 50; ///< Pixels.
constexpr double kBytesPerKilobyte = 1024;

// Asks the user only under the Ask policy, and then only if the site has no saved login or a
// different one. An unchanged login gives false, as there is nothing to write.
bool MaySaveLogin(CGeneralView& view, std::u16string_view site, const FormLogin& typed)
{
    const UserSavePolicy policy = ZQCOptions::GetInstance().m_nUserSave;
    if (policy != UserSavePolicy::Ask) return policy == UserSavePolicy::Always;

    const std::optional<ZQCLoginEntry> saved = ZQCUserInfo::GetInstance().GetLogin(site);
    if (!saved) return view.Confirm(u"是否保存用户名密码?");
    const bool differs = saved->userName != typed.userName || saved->password != typed.password;
    return differs && view.Confirm(u"是否替换已保存的表单用户密码?");
}

void OfferToSaveLogin(CGeneralView& view, const ZQCForm& form)
{
    const std::optional<FormLogin> typed = form.GetFieldTexts(Siblings::Ask);
    // A user name or a password alone is enough for the offer; it is dropped when both are empty.
    if (!typed || (typed->userName.empty() && typed->password.empty())) return;
    const std::u16string site = GetSiteKey(view.GetReferrer(), form.GetAction());
    if (site.empty() || !MaySaveLogin(view, site, *typed)) return;
    // Kept at once, so that the user learns here whether it could be.
    ZQCUserInfo& logins = ZQCUserInfo::GetInstance();
    // Save runs only after SetLogin has accepted the entry, and the message appears only when that
    // Save fails.
    if (logins.SetLogin(site, typed->userName, typed->password) && !logins.Save()) ShowSaveFailed();
}

std::shared_ptr<ZQCImage> MakeThumbnail(std::u16string_view path)
{
    std::shared_ptr<ZQCImage> picture = CreateImageFromFile(path);
    // A file that yields no picture still gets a row, with the shared stock image. Returning here
    // keeps that image from being scaled.
    if (!picture) return g_pImgForumAttach;
    ScaleImageToFit(*picture, kThumbnailSize);
    return picture;
}

/// An empty path stands for no file.
void ShowChosenFile(const ItemPickerCommand& picker, std::u16string_view path)
{
    // Field and row are each optional: without a row the field still takes the path.
    if (picker.field) picker.field->SetText(path);
    if (!picker.picture) return;

    ZQCImageItem& row = *picker.picture;
    const bool chosen = !path.empty();
    row.SetPicture(chosen ? MakeThumbnail(path) : nullptr);
    row.SetTitle(GetFileNameFromPath(path));
    // A file of 1536 bytes shows as 1.50KB; without a file the detail is emptied.
    row.SetDetail(
        chosen ? Format(u"%0.2fKB", static_cast<double>(GetFileSizeByName(path)) / kBytesPerKilobyte) : u"");
    row.m_fInteractive = chosen;
    row.AdjustPos(&row);
    ZQCWindowMgr::Redraw();
}

void BrowseForFile(CGeneralView& view, const ItemPickerCommand& picker)
{
    const std::optional<std::u16string> path = ChooseAttachment();
    if (!path) return;
    // Checked before anything is shown, so a file that is too large leaves the earlier choice
    // standing.
    if (IsFileSizeUnder1MB(*path))
        ShowChosenFile(picker, *path);
    else
        view.Tell(u"您选择的图片大于1M，请换张重试！");
}

void TakePhotograph(const ItemPickerCommand& picker)
{
    if (const std::optional<std::u16string> path = CameraCapture()) ShowChosenFile(picker, *path);
}

/// A go of a deck dials as its link does, with the deck's variables filled in.
bool DialsAction(const CGeneralView& view, const ZQCForm& form)
{
    const std::optional<std::u16string> number = ReadDialAction(view.FillInPageVariables(form.GetAction()));
    if (number) DialNumber(*number);
    // True tells SubmitForm that the action was a call, and no request is sent.
    return number.has_value();
}

} // namespace

void SubmitForm(CGeneralView& view, ZQCObject* button, ServerAction action)
{
    if (!view.GetReferrer()) return;
    const ZQCFrame* page = view.GetCurFrame();
    const ZQCForm* formBefore = button ? button->m_pForm : nullptr;
    if (formBefore && DialsAction(view, *formBefore)) return;
    if (formBefore && view.RefusesAddress(formBefore->GetAction())) return;
    if (formBefore) OfferToSaveLogin(view, *formBefore);

    // A page that was still loading may have taken this one's place behind the question.
    ZQCForm* form = button ? button->m_pForm : nullptr;
    // Without a button both forms are null, and the page alone decides.
    if (view.GetCurFrame() != page || form != formBefore) return;

    auto* pushButton = dynamic_cast<ZQCCtrlButton*>(button);
    // Stays set just while the request is being started, and is cleared after either way of
    // sending.
    if (pushButton) pushButton->m_fPressed = true;
    // Comes before the start, since it clears the in-place flag, the form-answer flag and the
    // retry count of the last navigation and sets the new server action.
    view.m_navigation.Restart(action);
    if (view.IsFetchedDirectly())
        view.StartFormThread(form, {}, view.GetReferrer());
    else
        view.StartDownThread(form, {}, view.GetReferrer());
    if (pushButton) pushButton->m_fPressed = false;
}

void FetchSecurityCode(CGeneralView& view, const ItemFormInput& input)
{
    // The picture may have gone since the input was made, so it is checked before the next line
    // uses it.
    if (input.codeAddress.empty() || !ZQCWindowMgr::IsObjectAlive(input.codePicture)) return;
    if (input.isCodeField && input.codePicture->GetPicture()) return;

    view.m_navigation.Restart();
    view.StartSecCodeThread(input.codeAddress, input.codePicture);
    if (input.codeField) input.codeField->m_fShowHint = true;
}

void RunFilePicker(CGeneralView& view, const ItemPickerCommand& picker)
{
    switch (picker.command) {
    case ViewCommand::BrowsePicture: BrowseForFile(view, picker); break;
    case ViewCommand::TakePicture: TakePhotograph(picker); break;
    case ViewCommand::ClearPicture: ShowChosenFile(picker, {}); break;
    default: break;
    }
}
