#pragma once

// The program's own window messages. "(a, b)" gives wParam and lParam. A text travels as a pointer to a
// const std::u16string. What a parameter points to is the sender's while a message is sent, and the
// message's own, through its Payload, when it is posted.

#include "platform/Types.h"

enum : UINT {
    // To the main window

    WM_AFTER_ACTIVATE = 0x464, ///< The main window became active: put the system's bars in order.
    WM_ASYNC_CALL = 0x595,     ///< (ZQCAsyncCall*) Delivers a deferred call.
    WM_DOWNLOAD_DONE = 0x59D,  ///< (file name or null, is a picture)
    WM_TAB_SELECTED = 0x5A1,   ///< (new index, previous index) A browser window's tab was picked.
    WM_PROMPT_CLOSED = 0x5A5,  ///< (the dialog, the answer) Wakes a modal prompt's loop.
    WM_SET_FULLSCREEN = 0x5A8, ///< (on)
    WM_CLOSE_SPLASH = 0x8009,
    WM_SPLASH_CLOSED = 0x800C, ///< (-1) The home tabs may now be refreshed in the background.

    // To any page

    WM_CHILD_NOTIFY = 0x591,   ///< (ZQCMenuBar*) A soft key's menu is about to open.
    WM_EDIT_MODE = 0x592,      ///< (entering) A field starts or stops being edited.
    WM_TABBAR_CHANGED = 0x593, ///< The window tab bar came or went.
    WM_CTRL_ACTIVATE = 0x594,  ///< (ZQCObject*, ZQCItemData* or null) The user activated a control.
    WM_PROMPT_RESULT = 0x599,  ///< (the answer, the cookie; for a page prompt's keys the button record)
    WM_TAB_SELCHANGE = 0x5A3,  ///< (ZQCLableCtrl*, new index in the low word and previous in the high)
    WM_LIST_PICK = 0x5A4,      ///< (the option chosen before, the option chosen now)
    WM_VIEW_ACTIVATE = 0x5AA,  ///< (active) The page's window became, or stopped being, the current one.
    WM_EDIT_KEY = 0x5AC,       ///< (key, flags) A key of the edit window; non-zero consumes it.
    WM_EDIT_KEYQUERY = 0x5AD,  ///< (key, flags) Non-zero asks for WM_EDIT_KEY.
    WM_SCROLL_PAGE = 0x5B0,    ///< (up, pixels)
    WM_REFRESH_VIEW = 0x658,   ///< A list screen fills its list again.
    WM_PASTE_TEXT = 0x65A,     ///< (text) Paste into the active field.

    // To the download screen

    WM_DOWNLOAD_UPDATE = 0x59E, ///< (index) The download engine has a new task.
    WM_DOWNLOAD_STATE = 0x5A0,  ///< (index) The saved downloads have a new record.
    WM_THUMB_READY = 0x659,     ///< (the thumbnail and its file's path)

    // To a browser view, from controls and screens

    WM_PAGE_BACK = 0x596,
    WM_PAGE_FORWARD = 0x597,
    WM_LOAD_URL = 0x598,         ///< (address)
    WM_OPEN_URL = 0x5A2,         ///< (address, comes from the search screen)
    WM_SHOW_CACHED_PAGE = 0x5A7, ///< (index among the visited pages)
    WM_CLEAR_HTTPBUF = 0x5AE,    ///< Let go of what the view's HTTP client has received.
    WM_POST_FORM = 0x5AF,        ///< (address) Post g_PostBody there.
    WM_EMPTY_POST = 0x5B1,       ///< A field that must not be empty is.
    WM_FIND_TEXT = 0x65C,        ///< (the input's purpose, text)

    // To a browser view, from itself

    WM_SHOW_MESSAGE = 0x8006, ///< (0, const ZQCPagePrompt*) Show the page's own prompt.
    WM_SELECT_HOME = 0x8007,  ///< Show the active home tab, or start loading it.
    WM_OFFER_UPDATE = 0x800A,
    WM_INLINEPAGECHANGED = 0x800B, ///< An inline page changed; its hooked block is built again.
    WM_SHOW_MENU_HINT = 0x800E,

    // To a browser view, from its request: (generation, content); see browser/loading/Courier.h

    WM_SERVERS_ASKED = 0x800F,    ///< The portal's addresses are as good as they get.
    WM_REQUEST_PROGRESS = 0x8010, ///< LoadProgress
    WM_REQUEST_HEADER = 0x8011,   ///< AnswerHeader
    WM_ATTACHMENT = 0x8012,       ///< AttachmentOffer
    WM_PACKAGE_PAGE = 0x5A6,      ///< PackagePage
    WM_PACKAGE_IMAGES = 0x5AB,    ///< A vector of PackagePicture.
    WM_MARKUP_DATA = 0x5A9,       ///< MarkupData with the next piece.
    WM_HOMEPAGE_READY = 0x65B,    ///< SavedHomePage
    WM_REQUEST_DONE = 0x8001,     ///< Answer
    WM_REQUEST_FAILED = 0x8002,   ///< RequestFailure

    // To a browser view, from a picture thread: (generation, content)

    WM_IMAGE_CONNECTING = 0x8013, ///< The first picture that is not in the cache is being asked for.
    WM_IMAGE_STATUS = 0x8014,     ///< A text for the status bar.
    WM_IMAGE_READY = 0x8004,      ///< FetchedPicture
    WM_IMAGES_DONE = 0x8015,
    WM_LINK_READ = 0x8016, ///< The index of a link whose page is now in the cache.
    WM_BGRD_DONE = 0x8008,
};

/// The ids of the window manager's timers. A container uses its own address.
namespace TimerId {
enum : uintptr_t { DownloadScreen = 101, Progress = 103, Card = 1005, Clock = 1006, Tip = 1007 };
}
