#pragma once

/// The commands of the browser view. Menus, soft keys, number keys and page elements all name them.
/// The secondary screens number their own commands apart.
namespace ViewCommand {
enum : int {
    // A page's elements
    ResetForm = 400,
    SubmitForm = 401,
    LeaveBlock = 402,
    BrowsePicture = 414,
    TakePicture = 415,
    ClearPicture = 416,
    ServerAction = 420,
    Dial = 526,
    ClearHostCookies = 530,
    SiteSearch = 532,
    PostPicture = 556,
    SendSms = 609,
    Logout = 610,
    LogoutAndReload = 611,
    ClickElement = 612,

    // Going places
    ShowLargePicture = 410,
    Refresh = 412,
    Stop = 502,
    Home = 506,
    Back = 507,
    Forward = 508,
    Reload = 511,
    ScrollToTop = 545,
    ScrollToBottom = 546,
    NextHomeTab = 549,
    DownloadAttachment = 509,
    LeaveAttachment = 510,
    OfferUpdate = 547,
    OpenTabDataPackage = 519,
    OpenTabPackage = 520,
    OpenPromptPackage = 521,

    // Windows
    OpenInNewWindow = 411,
    OpenInBackground = 418,
    Exit = 501,
    NewWindow = 527,
    CloseWindow = 528,
    NextWindow = 529,
    RotateScreen = 604,
    ToggleFullScreen = 1000,

    // Screens
    AddBookmark = 413,
    PageProperties = 419,
    ShowTraffic = 421,
    Settings = 503,
    Help = 505,
    Downloads = 513,
    Bookmarks = 515,
    Search = 517,
    UploadPicture = 522,
    History = 531,
    Clipboard = 535,
    Preview = 548,

    // Selecting and copying
    ToggleSelectMode = 423,
    CopySelection = 424,
    HasSelection = 425,
    ClearSelection = 426,
    CopyLinkAddress = 540,
    CopyVisibleText = 541,
    CopyAllText = 542,
    CopyPageAddress = 543,
    CopyPictureAddress = 544,
    CopyMenu = 603,
    CopyFocusedText = 606,
    ContextMenu = 607,

    // Find in page
    ConfirmFind = 427,
    Find = 550,
    FindNext = 554,
    StopFind = 555,

    // Clearing records
    ClearCookies = 512,
    ClearCache = 534,
    ClearHistory = 536,
    ClearSearches = 537,
    ClearLogins = 538,
    ClearAll = 539,

    // Ranges
    FirstSkin = 700,
    LastSkin = 709,
    FirstDropMenuEntry = 710,
    LastDropMenuEntry = 719,
};
} // namespace ViewCommand

/// The commands of the touch screen's edit menu bar, which any page with a field receives.
namespace EditCommand {
enum : int { ReplaceWithClipboard = 32770, Paste = 32771, Copy = 32772, LongText = 32773, Confirm = 32774 };
}
