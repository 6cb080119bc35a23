/*
 * Keeps the program's one options object, made on first use, and the defaults that its constructor
 * and a later reset share.
 */
#include "foundation/Options.h"

#include "foundation/Scale.h"

#include <memory>

namespace {

constexpr int kDefaultLineSpace = 10;
constexpr int kDefaultParaSpace = 2;

std::unique_ptr<ZQCOptions> g_options;

} // namespace

ZQCOptions& ZQCOptions::GetInstance()
{
    if (!g_options) g_options = std::make_unique<ZQCOptions>();
    return *g_options;
}

void ZQCOptions::DestroyInstance()
{
    // References handed out earlier dangle from here on; another GetInstance would make a new
    // object with the defaults.
    g_options.reset();
}

void ZQCOptions::SetDefaults()
{
    // During construction this copies 0.
    m_nFontSize = m_nDefaultFontSize.load();
    m_bFontBold = false;
    m_bClearType = false;
    m_nLineSpace = Scale(kDefaultLineSpace);
    m_nParaSpace = Scale(kDefaultParaSpace);
    m_bDownImage = true;
    m_bLinkUnderline = true;
    m_bSaveHistory = true;
    m_bPreReadImageCache = true;
    m_bPreRead = false;
    m_nUserSave = UserSavePolicy::Ask;
    m_bSelectMode = false;
    m_bFindBarShown = false;
    m_bBlockMode = true;
    m_strSkin.clear();
    m_bSkinChanged = false;
}
