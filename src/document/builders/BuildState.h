#pragma once

// What the builders leave behind for the view, beside the page itself.

#include "platform/kernel/Thread.h"
#include "ui/ItemData.h"

#include <optional>

class ZQCForm;
struct ZQCMemberGroup;

/// What the builders carry from one element, or one page of a package, to the next.
struct BuildState {
    ZQCForm* m_pLoginForm = nullptr; ///< The form with a password field.
    std::shared_ptr<ZQCMemberGroup> m_pRadioGroup;
    std::u16string m_strRadioName;
    std::u16string m_baseHost; ///< Takes the cookies that name no domain.
    int m_elementCount = 0;
    int m_cookieCount = 0;
    int m_hookCount = 0;
};

/// What the page that was built last wants fetched after its text.
struct PageResources {
    bool IsEmpty() const { return m_PageImages.empty() && m_PreReadLinks.empty(); }

    std::vector<ItemPictureRequest> m_PageImages;
    std::vector<ItemReadAheadLink> m_PreReadLinks;
};

/// Where a WML card goes by itself.
struct CardTimer {
    /// Nothing unless the value is a number above zero.
    std::optional<Milliseconds> GetDelay() const;

    std::u16string m_strTimerUrl;
    std::u16string m_strTimerValue; ///< Tenths of a second. Empty for a card that moves on as it is entered.
    bool m_fKeepTimer = false;      ///< Set while the card's own frame is activated, which would end it.
};

/// A newer version of the program, as the portal announces it.
struct UpdateOffer {
    bool HasNextPart() const { return m_nCabPart >= 1 && m_nCabPart <= m_nCabParts; }

    int m_nNewVersion = 0;
    bool m_bUpdateReady = false;
    std::u16string m_strUpdateText;
    std::u16string m_strCabUrl; ///< Part n is at this address followed by ".n".
    int m_nCabParts = 0;
    int m_nCabPart = 0; ///< The next one to fetch, from 1.
};
