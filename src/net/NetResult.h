#pragma once

/// How a request, or one step of it, ended.
enum class NetResult {
    Failed = -1,
    Cancelled = 0,
    Success = 1,
    Redirect = 2, ///< Of a step only: the client follows redirects itself.
    Stalled = 3   ///< The server fell silent in the middle of the body.
};
