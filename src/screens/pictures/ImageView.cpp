/*
 * Wraps one picture pane in a screen with a key to save and a key to go back. Keys and pen moves
 * are handed to the pane directly, and the soft keys arrive as commands. Saving writes the pane's
 * bytes to a new file and then lists it with the favourites.
 */
#include "screens/pictures/ImageView.h"

#include "foundation/Files.h"
#include "screens/downloads/DownloadMgr.h"
#include "screens/downloads/FavoriteStore.h"
#include "screens/pictures/ImagePane.h"
#include "shell/Prompt.h"
#include "shell/ShellIntegration.h"
#include "shell/WindowMgr.h"
#include "ui/ViewCommand.h"

ZQCImageView::ZQCImageView(ByteView file)
    : ZQCScreen(u"图片浏览"), m_pPane(AddChild(std::make_unique<ZQCImagePane>()))
{
    m_pPane->SetImageData(file);
}

void ZQCImageView::OnCreate()
{
    SetSoftKeys({u"保存", ScreenCommand::Accept}, {u"返回", ScreenCommand::Close});
}

/// The picture stays where the user has dragged it when the screen merely comes back from a prompt.
void ZQCImageView::ReLayout()
{
    if (m_pPane->GetItemRect() != GetContentRect()) Place(*m_pPane, GetContentRect());
}

bool ZQCImageView::OnKeyDown(int key)
{
    // The pane takes the arrow keys; the others are tried as shortcuts. The key counts as handled
    // either way.
    if (!m_pPane->OnKeyDown(key)) HandleShortcutKey(*this, key);
    return true;
}

/// In select mode too, when other pages keep the pen's moves from their children.
void ZQCImageView::OnMouseMove(int x, int y)
{
    m_ptPen = {x, y};
    m_pPane->OnMouseMove(x, y);
}

bool ZQCImageView::OnCommand(int command)
{
    switch (command) {
    case ScreenCommand::Accept: Save(); break;
    case ScreenCommand::Close: CloseOrAskToExit(); break;
    case ViewCommand::Home: ZQCWindowMgr::GetInstance().PopToFirstView(); break;
    default: return ZQCScreen::OnCommand(command);
    }
    return true;
}

void ZQCImageView::Save()
{
    const std::u16string path = MakeUniqueFileName(GetDownloadFolder() + u"image.jpg", u".jpg");
    // The file is written first, so that a failed save leaves no entry for a picture that is not
    // there.
    if (!m_pPane->SaveToFile(path)) {
        ShowPrompt(nullptr, u"保存失败。");
        return;
    }
    ZQCFavoriteStore::GetInstance().Add(
        {.isPicture = true, .path = path, .fileName = std::u16string(GetFileNameFromPath(path))});
    ShowPrompt(nullptr, u"已保存至下载图片列表中。");
}
