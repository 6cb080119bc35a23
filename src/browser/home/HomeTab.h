#pragma once

#include <cstdint>
#include <string>

/// A tab of the start page.
struct ZQCHomeTab {
    static constexpr int kWebSearch = 1;

    int m_nType = kWebSearch; ///< What the search box searches while the tab is selected.
    int m_nUpdate = 0;        ///< Non-zero when the page goes stale and should be fetched again.
    std::u16string m_strTitle;
    std::u16string m_strUrl;
    std::u16string m_strKey;   ///< The MD5 of the address, and the name of the saved page in Data\.
    uint32_t m_dwSaveTick = 0; ///< When the page was last saved in this run; 0 before.
    bool m_fLoaded = false;    ///< The page was downloaded and saved in this run.
};
