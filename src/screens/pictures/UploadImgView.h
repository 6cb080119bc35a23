#pragma once

#include "screens/TabbedScreen.h"

class ZQCUploadTab;

/// Sends a photograph or a picture file, with a title, to the portal. It puts the request into g_PostBody,
/// sends its owner WM_POST_FORM and closes; the owner loads the answer.
class ZQCUploadImgView final : public ZQCTabbedScreen {
public:
    explicit ZQCUploadImgView(ZQCPage* owner);

    void OnItemActivate(ZQCObject* control, ZQCItemData* data) override;

private:
    void OnCreate() override;
    void OnTabShown() override { UpdateSoftKeys(); }
    bool OnCommand(int command) override;

    ZQCUploadTab& GetShownTab() const;
    void UpdateSoftKeys();
    void TakePhoto();
    void ChooseFile();
    void AttachPicture(std::u16string_view path);
    void Send();
    void Cancel();
};
