#pragma once

#include "layout/Container.h"

class ZQCCtrlButton;
class ZQCCtrlField;
class ZQCCtrlImage;
class ZQCImage;

namespace UploadCommand {
enum : int { TakePhoto = 523, Browse = 524, Send = 525 };
}

/// A tab of the upload screen: a form with a title field above the picture. It places its controls itself.
class ZQCUploadTab final : public ZQCContainer {
public:
    /// `source` is the command that gets a picture. For Browse, a button stands in the picture's place.
    explicit ZQCUploadTab(int source);
    ~ZQCUploadTab() override;

    /// What there is to do next: the source's command, or Send once there is a picture.
    int GetCommand() const { return HasPicture() ? UploadCommand::Send : m_source; }
    bool HasPicture() const { return m_picture != nullptr; }
    const ZQCForm& GetForm() const { return *m_form; }

    /// A file that does not decode changes nothing.
    void AttachPicture(std::u16string_view path);
    /// Drops the picture and the user's title.
    void Reset();

    void ReCalc(HDC hdc, bool force) override;

private:
    ZQCCtrlField* AddField(std::u16string_view name);
    void ShowPictureOrButton();
    void PlacePicture(const RECT& box);

    int m_source;
    ZQCForm* m_form;
    ZQCCtrlField* m_title;
    ZQCCtrlField* m_file; ///< Hidden; its text is the picture's path.
    ZQCCtrlImage* m_preview;
    ZQCCtrlButton* m_browse = nullptr;
    std::unique_ptr<ZQCImage> m_picture; ///< No larger than the screen, whichever way that is turned.
};
