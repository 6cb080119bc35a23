#pragma once

// The small pictures that the program carries with it, scaled by the unit. Each is null before
// LoadBuiltinImages, after FreeBuiltinImages and when it could not be loaded.

#include <memory>

class ZQCImage;

// Buttons, 24 u square. A skin redraws these in place, so a button that holds one follows the skin.
inline std::shared_ptr<ZQCImage> g_pIconBack;
inline std::shared_ptr<ZQCImage> g_pIconBackDisabled;
inline std::shared_ptr<ZQCImage> g_pIconForward;
inline std::shared_ptr<ZQCImage> g_pIconForwardDisabled;
inline std::shared_ptr<ZQCImage> g_pIconNewWindow;
inline std::shared_ptr<ZQCImage> g_pIconCloseWindow;
inline std::shared_ptr<ZQCImage> g_pIconHome;

// Parts of controls and bars.
inline std::shared_ptr<ZQCImage> g_pIconFindClose;
inline std::shared_ptr<ZQCImage> g_pIconFindPrev;
inline std::shared_ptr<ZQCImage> g_pIconFindNext;
inline std::shared_ptr<ZQCImage> g_pIconCalendar;
inline std::shared_ptr<ZQCImage> g_pIconTitle;

// The heads of list rows.
inline std::shared_ptr<ZQCImage> g_pIconListItem;
inline std::shared_ptr<ZQCImage> g_pIconClip;
inline std::shared_ptr<ZQCImage> g_pIconPhrase;
inline std::shared_ptr<ZQCImage> g_pIconFolderStd;
inline std::shared_ptr<ZQCImage> g_pIconBookmarkStd;
inline std::shared_ptr<ZQCImage> g_pIconFolderAlt;
inline std::shared_ptr<ZQCImage> g_pIconBookmarkAlt;

// Whichever of the two pairs above suits the skin; see SelectBuiltinVariant.
inline std::shared_ptr<ZQCImage> g_pIconFolder;
inline std::shared_ptr<ZQCImage> g_pIconBookmark;

// What compiled pages call "#forum", "#user", "#bbslogo" and "#attach". Layout knows them by address.
inline std::shared_ptr<ZQCImage> g_pImgForum;
inline std::shared_ptr<ZQCImage> g_pImgForumUser;
inline std::shared_ptr<ZQCImage> g_pImgForumLogo;
inline std::shared_ptr<ZQCImage> g_pImgForumAttach;

/// Call once, before the first skin is loaded.
void LoadBuiltinImages();

/// Chooses the folder and bookmark icons: the other pair for a skin that overrides font colours.
void SelectBuiltinVariant();

void FreeBuiltinImages();
