#pragma once

/// How a request, or one step of it, ended.
enum class NetResult {
    Failed = -1,
    Cancelled = 0,
    Success = 1,
    Redirect = 2, ///< Of a step only: the client follows redirects itself.
    Stalled = 3   ///< The server fell silent in the middle of the body.
};

/// Why a request failed, as far as the user can be told.
enum class NetFailure {
    None,
    /// No server answered, or the exchange broke off. Also a status that is not one the client takes.
    NoAnswer,
    /// The response's header or its body is past the client's limits.
    TooLarge,
    /// The response is not HTTP that the client can read.
    Unreadable,
    /// The address has a scheme other than http or https.
    OtherScheme,
    /// It would have carried a body or cookies to an https address, which goes in the clear.
    Unsafe
};
