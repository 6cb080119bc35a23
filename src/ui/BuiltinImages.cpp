#include "ui/BuiltinImages.h"

#include "platform/kernel/CodePage.h"
#include "platform/kernel/Resources.h"
#include "ui/image/UnitPicture.h"
#include "ui/skin/Skin.h"

namespace {

struct BuiltinImage {
    std::u16string_view file;
    std::shared_ptr<ZQCImage>& picture;
};

constexpr BuiltinImage kBuiltinImages[] = {
    {u"back.png", g_pIconBack},
    {u"back-disabled.png", g_pIconBackDisabled},
    {u"forward.png", g_pIconForward},
    {u"forward-disabled.png", g_pIconForwardDisabled},
    {u"new-window.png", g_pIconNewWindow},
    {u"close-window.png", g_pIconCloseWindow},
    {u"home.png", g_pIconHome},
    {u"find-close.png", g_pIconFindClose},
    {u"find-previous.png", g_pIconFindPrev},
    {u"find-next.png", g_pIconFindNext},
    {u"calendar.png", g_pIconCalendar},
    {u"title.png", g_pIconTitle},
    {u"list-item.png", g_pIconListItem},
    {u"clip.png", g_pIconClip},
    {u"phrase.png", g_pIconPhrase},
    {u"folder.png", g_pIconFolderStd},
    {u"bookmark.png", g_pIconBookmarkStd},
    {u"folder-alt.png", g_pIconFolderAlt},
    {u"bookmark-alt.png", g_pIconBookmarkAlt},
    {u"forum.png", g_pImgForum},
    {u"forum-user.png", g_pImgForumUser},
    {u"forum-logo.png", g_pImgForumLogo},
    {u"forum-attach.png", g_pImgForumAttach},
};

bool LoadFromResource(ZQCImage& image, std::u16string_view file)
{
    return image.LoadFromBuffer(LoadResource("images/" + WideToUtf8(file)));
}

} // namespace

void LoadBuiltinImages()
{
    for (const BuiltinImage& image : kBuiltinImages) {
        image.picture = std::make_shared<ZQCImage>();
        image.picture->SetColorKey(kMagentaKey);
        if (!LoadUnitPicture(*image.picture, image.file, LoadFromResource)) image.picture.reset();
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
