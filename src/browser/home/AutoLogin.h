#pragma once

#include "net/Http.h"

#include <functional>

/// Renews the user's login on the portal at start-up, without holding up the UI thread.
class AutoLogin {
public:
    /// Whether the last run ended logged in, with an address to log in at, and this run has yet to.
    static bool IsDue();

    /// `done` runs on the UI thread after success and after failure, provided that `owner` is still alive.
    AutoLogin(const ZQCPage& owner, std::function<void()> done);

private:
    SharedBytes Fetch(std::u16string_view address);

    ZQCHttp m_http;
    Thread m_thread;
};
