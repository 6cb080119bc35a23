#pragma once

#include "net/NetResult.h"

class ZQCHttp;

/// Whether g_strParseUrl and g_strTabInfoUrl are both set.
bool AreServerAddressesKnown();

/// Asks the configuration server for them unless they are, and blocks until it has answered. Success when
/// both are known afterwards.
NetResult FetchServerAddresses(ZQCHttp& http);
