#pragma once

// What a browser view remembers between the user's action, the request and the page that it builds. All of it
// belongs to the UI thread: a worker is given copies.

#include "ui/ItemData.h"

class ZQCForm;
struct ZQCMemberGroup;

/// Where the view is going, and what is to be done with the answer.
struct Navigation {
    /// How often an address is asked for again when its answer comes in the wrong form.
    static constexpr int kMaxRetries = 5;

    /// The user goes somewhere new, by address or by an element that the server knows.
    void Restart(ServerAction element = {})
    {
        m_bReplacePage = false;
        m_server = element;
        m_nRetryCount = 0;
    }

    bool m_bReplacePage = false; ///< The answer is built into the current frame, not into a new one.
    ServerAction m_server;       ///< Stands in for an address.
    int m_nRetryCount = 0;

    std::u16string m_strRequestUrl;
    std::u16string m_strResponseUrl; ///< Where the answer came from, after redirects.
    std::u16string m_strTypedUrl;    ///< Until the page that names its entry among the typed sites is built.

    // The element that was activated last. The cookies of both go with a page request.
    std::u16string m_strActivateBase;
    std::u16string m_strLinkHost;

    /// When not empty, is loaded in the page's place as soon as the request ends.
    std::u16string m_strPendingUrl;
};

/// What the builders carry from one element, or one page of a package, to the next.
struct BuildState {
    ZQCForm* m_pLoginForm = nullptr; ///< The form with a password field.
    std::shared_ptr<ZQCMemberGroup> m_pRadioGroup;
    std::u16string m_strRadioName;
};

/// What the page that was built last wants fetched after its text.
struct PageResources {
    bool IsEmpty() const { return m_PageImages.empty() && m_PreReadLinks.empty(); }

    std::vector<ItemPictureRequest> m_PageImages;
    std::vector<ItemReadAheadLink> m_PreReadLinks;
};

/// Where a WML card goes by itself.
struct CardTimer {
    std::u16string m_strTimerUrl;
    std::u16string m_strTimerValue; ///< Tenths of a second. Empty for a card that moves on as it is entered.
    bool m_fKeepTimer = false;      ///< Set while the card's own frame is activated, which would end it.
};

/// A file that the current page offers for download.
struct Attachment {
    std::u16string m_strAttachUrl;
    std::u16string m_strAttachName; ///< As the server gave it. It is made safe when the download starts.
};

/// A newer version of the program, as the portal announces it.
struct UpdateOffer {
    int m_nNewVersion = 0;
    bool m_bUpdateReady = false;
    std::u16string m_strUpdateText;
    std::u16string m_strCabUrl; ///< Part n is at this address followed by ".n".
    int m_nCabParts = 0;
    int m_nCabPart = 0; ///< The next one to fetch, from 1.
};
