#include "ui/BuiltinImages.h"

#include "foundation/Scale.h"
#include "platform/kernel/Resources.h"
#include "ui/image/Image.h"
#include "ui/skin/Skin.h"

namespace {

struct BuiltinImage {
    std::string_view resource;
    std::shared_ptr<ZQCImage>& picture;
};

constexpr BuiltinImage kBuiltinImages[] = {
    {"images/back.png", g_pIconBack},
    {"images/back-disabled.png", g_pIconBackDisabled},
    {"images/forward.png", g_pIconForward},
    {"images/forward-disabled.png", g_pIconForwardDisabled},
    {"images/new-window.png", g_pIconNewWindow},
    {"images/close-window.png", g_pIconCloseWindow},
    {"images/home.png", g_pIconHome},
    {"images/find-close.png", g_pIconFindClose},
    {"images/find-previous.png", g_pIconFindPrev},
    {"images/find-next.png", g_pIconFindNext},
    {"images/calendar.png", g_pIconCalendar},
    {"images/title.png", g_pIconTitle},
    {"images/list-item.png", g_pIconListItem},
    {"images/clip.png", g_pIconClip},
    {"images/phrase.png", g_pIconPhrase},
    {"images/folder.png", g_pIconFolderStd},
    {"images/bookmark.png", g_pIconBookmarkStd},
    {"images/folder-alt.png", g_pIconFolderAlt},
    {"images/bookmark-alt.png", g_pIconBookmarkAlt},
    {"images/forum.png", g_pImgForum},
    {"images/forum-user.png", g_pImgForumUser},
    {"images/forum-logo.png", g_pImgForumLogo},
    {"images/forum-attach.png", g_pImgForumAttach},
};

} // namespace

void LoadBuiltinImages()
{
    for (const BuiltinImage& image : kBuiltinImages) {
        image.picture = CreateImageFromBuffer(LoadResource(image.resource), kMagentaKey);
        if (image.picture) ScaleImageByUnit(*image.picture, GetUnit());
    }
}

void SelectBuiltinVariant()
{
    const bool useAlt = ZQCSkin::GetInstance().m_fIgnoreFontColor;
    if (const auto& folder = useAlt ? g_pIconFolderAlt : g_pIconFolderStd) g_pIconFolder = folder;
    if (const auto& bookmark = useAlt ? g_pIconBookmarkAlt : g_pIconBookmarkStd) g_pIconBookmark = bookmark;
}

void FreeBuiltinImages()
{
    for (const BuiltinImage& image : kBuiltinImages)
        image.picture.reset();
    g_pIconFolder.reset();
    g_pIconBookmark.reset();
}
