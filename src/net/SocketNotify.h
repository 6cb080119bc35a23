#pragma once

#include <cstdint>
#include <string_view>

/// What a request tells its target through ZQCPage::OnSocketNotify: SOCK_CONNECTED, SOCK_HEADER, SOCK_DATA
/// any number of times, and one end. Every new connection (attempt, redirect, range) starts over with
/// SOCK_CONNECTED.
struct ZQCSOCKETNOTIFY {
    /// The low half is the result and the high half its class.
    enum Code : uint32_t {
        SOCK_OK = 0,
        SOCK_CONNECTED = 2,
        SOCK_DATA = 3,   ///< Each piece of the body, and once more when it is complete.
        SOCK_HEADER = 5, ///< Of a 200 or 206 response.
        SOCK_CANCEL = 0xFFFF,
        SOCK_ERR_SOCKET = 0x2FFFF,
        SOCK_FAIL = 0xFFFFFFFF ///< The body stalled.
    };

    static constexpr int64_t kUnknownLength = -1;

    Code dwCode = SOCK_OK;
    /// SOCK_HEADER: the size of the whole resource, or kUnknownLength. SOCK_DATA of a piece: the position
    /// reached in it; of a complete body: the bytes that this response brought. SOCK_ERR_SOCKET and
    /// SOCK_FAIL: the last socket error, or 0.
    int64_t dwValue = 0;
    /// In the SOCK_DATA of a complete body in memory, its length. Otherwise 0.
    int64_t dwExtra = 0;
    int dwRequestId = 0;
    /// Cleared by the target to cancel the request.
    bool bContinue = true;
    /// Set by the target, for a piece of the body, to end the request as a success with what has come.
    bool bFinish = false;
    /// The address after redirects, in the ANSI code page. Valid during the call; empty for
    /// SOCK_CONNECTED and for an end without success.
    std::string_view pszUrl;

    bool IsEnd() const { return dwCode != SOCK_CONNECTED && dwCode != SOCK_HEADER && dwCode != SOCK_DATA; }
};
