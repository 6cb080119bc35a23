#pragma once

// What the [network] section of device.ini says about the installation.

#include "platform/net/NameLookup.h"

enum class Gateway { Cmwap, Uiwap };

/// A WAP gateway of the carrier as "host" or "host:port", if one is set.
std::optional<std::string> GetGatewayAddress(Gateway gateway);

/// An address on the Internet. It is only mapped to a destination, never fetched.
std::string GetProbeAddress();

/// For the content server, the address to use when no name service knows its name.
std::optional<Ipv4Address> GetFixedHostAddress(std::string_view host);
