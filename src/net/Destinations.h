#pragma once

// The networks that the user can tie the browser to, and the carrier's access points behind them.

#include "platform/net/Guid.h"

#include <vector>

struct ZQCConnDestination {
    GUID guid;
    std::u16string name;
};

struct ZQCAccessPoint {
    std::u16string entryName;
    std::u16string name; ///< Such as "cmwap".
};

enum class VerifyDestination : bool { No, Yes };

/// The destinations in the registry. Nothing when they cannot be read.
std::optional<std::vector<ZQCConnDestination>> EnumConnDestinations();

/// Those that the phone can dial, in the order of their first connection.
std::optional<std::vector<ZQCConnDestination>> EnumDialledDestinations();

/// Makes the next request connect anew, to this destination; a null one leaves the choice to the device.
/// False when a verified destination is unknown: `guid` is then made null, and none is chosen.
bool SetConnDestination(GUID& guid, VerifyDestination verify);

/// Asks the device which access point leads to a destination.
std::optional<ZQCAccessPoint> QueryGprsApn(const GUID& destination);

bool IsKnownDestination(const GUID& guid);

/// The HTTP proxy that the registry names for a destination, or an empty text.
std::string ReadProviderProxy(const GUID& destination);
