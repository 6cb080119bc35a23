#include "browser/commands/SettingCommands.h"

#include "browser/GeneralView.h"
#include "document/login/InlinePage.h"
#include "foundation/IniFile.h"
#include "foundation/Options.h"
#include "platform/system/Screen.h"
#include "platform/window/Message.h"
#include "screens/stores/History.h"
#include "screens/stores/SiteList.h"
#include "screens/stores/UserInfo.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"
#include "ui/skin/Skin.h"

void ChooseSkin(int index)
{
    const std::vector<std::u16string> names = ZQCSkin::GetInstance().GetSkinNames();
    ZQCOptions& options = ZQCOptions::GetInstance();
    if (index < Count(names) && names[index] != options.m_strSkin) {
        options.m_strSkin = names[index];
        options.m_bSkinChanged = true;
        SelectIniFile(u"Setting.ini");
        WriteIniValueLater(u"OP_VIEW", u"SKIN_STYLE", options.m_strSkin);
    }
    ApplyChosenSkin();
}

void ApplyChosenSkin()
{
    if (!ZQCOptions::GetInstance().m_bSkinChanged) return;
    ZQCSkin::GetInstance().Load();
    ZQCWindowMgr::GetInstance().UpdateViewImages();
    ZQCWindowMgr::Redraw();
}

void ToggleFullScreen()
{
    PostMessage(ZQCWindowMgr::GetMainWindow(), WM_SET_FULLSCREEN, !ZQCOptions::GetInstance().m_bFullScreen);
}

void ClearRecords(CGeneralView& view, bool (*clear)())
{
    bool cleared = false;
    {
        const WaitCursor busy;
        cleared = clear();
    }
    // The history may have been among the records, and pages that list it must not go on showing it.
    g_ThisHistoryPage.OnPageChanged(true);
    // Only what is gone from the disk is cleared: the user may be about to hand the phone over.
    view.Tell(cleared ? u"清除成功！" : u"清除失败。");
}

bool ClearHistory()
{
    return ZQCHistory::GetInstance().Clear();
}

bool ClearSearches()
{
    return ZQCSiteList::DeleteFile();
}

bool ClearLogins()
{
    return ZQCUserInfo::GetInstance().Clear();
}
