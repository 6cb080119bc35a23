#pragma once

#include <atomic>
#include <string>

/// What happens to a login typed into a form. The numbers are stored in Setting.ini.
enum class UserSavePolicy { Never = 0, Ask = 1, Always = 2 };

/// The user's settings and the display state. Written on the UI thread; the numbers and flags are
/// atomic because the loading and layout threads read them.
class ZQCOptions {
public:
    ZQCOptions() { SetDefaults(); }

    /// The first call is start-up's, before any worker runs.
    static ZQCOptions& GetInstance();
    static void DestroyInstance();

    /// Restores what the user can set; the display state stays.
    void SetDefaults();

    // Content text

    std::atomic<int> m_nFontSize = 0; ///< In pixels; 0 until the font manager has computed the default.
    std::atomic<int> m_nDefaultFontSize = 0; ///< Follows from the system font.
    std::atomic<bool> m_bFontBold;
    std::atomic<bool> m_bClearType;
    std::atomic<int> m_nLineSpace; ///< Pixels between the lines of a block.
    std::atomic<int> m_nParaSpace; ///< Pixels between the lines of one wrapped text run.
    std::atomic<bool> m_bLinkUnderline;

    // Browsing

    std::atomic<bool> m_bDownImage;
    std::atomic<bool> m_bSaveHistory;
    std::atomic<bool> m_bPreRead;
    std::atomic<bool> m_bPreReadImageCache;
    std::atomic<UserSavePolicy> m_nUserSave;
    std::atomic<bool> m_bBlockMode;
    std::atomic<bool> m_bSelectMode;

    // Display

    std::atomic<bool> m_bFindBarShown;
    std::atomic<bool> m_bFullScreen = true;
    std::atomic<bool> m_bTitleBarNormal = true;    ///< Show the title bar outside full screen.
    std::atomic<bool> m_bHideTitleBarFull = false; ///< Hide it in full screen.
    std::atomic<bool> m_bPageSlide = false;
    std::u16string m_strSkin;         ///< UI thread only.
    std::atomic<bool> m_bSkinChanged; ///< A new skin was chosen and is not loaded yet.
};
