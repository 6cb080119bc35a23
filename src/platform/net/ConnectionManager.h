#pragma once

// The device's data connections, as the [network] and [connection NAME] sections of device.ini describe
// them. Whatever the connection, the bytes travel over the host's network.

#include "platform/kernel/Event.h"
#include "platform/net/Guid.h"

#include <memory>

inline constexpr GUID kInternetDestination{
    {0x43, 0x6E, 0xF1, 0x44, 0xB4, 0xFB, 0x48, 0x63, 0xA0, 0x41, 0x8F, 0x90, 0x5A, 0x62, 0xC5, 0x72}};

enum class ConnectionStatus : uint32_t {
    Unknown = 0,
    Connected = 0x10,
    Disconnected = 0x20,
    Failed = 0x21,
    Cancelled = 0x22,
    Shared = 0x23, ///< Up for another program, and usable.
    NoPath = 0x24,
    PhoneOff = 0x27,
    Waiting = 0x40
};

/// A status by its name in device.ini.
std::optional<ConnectionStatus> ParseConnectionStatus(std::string_view name);

/// A claim on a data connection, released with the object.
class Connection {
public:
    Connection(ConnectionStatus status, std::optional<std::string> proxy);

    ConnectionStatus GetStatus() const { return m_status; }

    /// Returns when there is a status that the caller has not waited for yet. False when the calling thread
    /// is asked to stop.
    bool WaitForStatus() { return m_statusChanged.Wait() == WaitResult::Signalled; }

    /// "host" or "host:port". Nothing when the connection itself names no HTTP proxy.
    const std::optional<std::string>& GetProxy() const { return m_proxy; }

private:
    const ConnectionStatus m_status;
    const std::optional<std::string> m_proxy;
    Event m_statusChanged;
};

/// The destination through which an address is reached, if the device has a rule for it.
std::optional<GUID> ConnMgrMapURL(std::string_view url);

/// Asks for the first enabled connection to the destination. The Internet needs no section to be connected.
/// Null when there is no such connection.
std::unique_ptr<Connection> ConnMgrEstablishConnection(const GUID& destination);

/// Answers a provisioning query. The device knows one kind, that for "CM_GPRSEntries": the connections that
/// have an access point.
std::optional<std::u16string> DMProcessConfigXML(std::u16string_view query);
