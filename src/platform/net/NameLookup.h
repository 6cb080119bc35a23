#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// In the host's byte order.
enum class Ipv4Address : uint32_t { Loopback = 0x7F000001 };

/// Reads a numeric address, "10.0.0.1".
std::optional<Ipv4Address> ParseIpv4Address(const std::string& text);

/// The first IPv4 address of a name or a numeric address. "localhost" and the names below it are loopback.
/// Nothing for an unknown name, and at once when the calling thread is asked to stop.
std::optional<Ipv4Address> LookUpHost(const std::string& host);
