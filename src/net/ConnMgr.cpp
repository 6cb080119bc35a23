/*
 * Brings up the shared data connection on a thread of its own and picks the proxy that requests
 * should use. EnsureNetwork either drops the connection, when a direct link exists, or starts it
 * and waits for the state to leave Connecting. The connect thread reports through m_state and
 * m_stateChanged, and stays in its loop afterwards to keep the connection and notice its loss.
 * Where both mutexes are needed, m_control is taken before m_mutex.
 */
#include "net/ConnMgr.h"

#include "foundation/GlobalStrings.h"
#include "foundation/RegKey.h"
#include "foundation/Text.h"
#include "net/NetSettings.h"
#include "platform/phone/Programs.h"

#include <utility>

ZQCConnMgr g_ConnMgr;

namespace {

uint32_t ReadSystemState(const std::u16string& subKey, std::u16string_view name)
{
    ZQCRegKey key;
    return key.Open(u"System\\State\\" + subKey) ? key.QueryDWORD(name).value_or(0) : 0;
}

bool IsDesktopConnected()
{
    return ReadSystemState(u"Connections\\Desktop", u"Count") != 0 ||
           ReadSystemState(u"Connections\\Network", u"Count") != 0 ||
           (g_bOsV5 && ReadSystemState(u"Hardware", u"Cradled") != 0);
}

bool IsWifiConnected()
{
    // All three bits must be set: 0x15 passes, 0x5 does not.
    constexpr uint32_t kPresentPoweredAndConnected = 0x1 | 0x4 | 0x10;
    return (ReadSystemState(u"Hardware", u"Wifi") & kPresentPoweredAndConnected) ==
           kPresentPoweredAndConnected;
}

} // namespace

NetResult ZQCConnMgr::EnsureNetwork(Milliseconds timeout)
{
    if (StopRequested()) return NetResult::Cancelled;

    const bool direct = IsDesktopConnected() || IsWifiConnected();
    if (direct)
        Release();
    else
        Connect();

    // Taken only now, because Release and Connect lock m_mutex themselves.
    std::unique_lock lock(m_mutex);
    m_direct = direct;
    if (direct) return NetResult::Success;

    // Running out of time does not stop the connect thread. The state is then still Connecting,
    // which gives Failed, and a later call can go on waiting for the same attempt.
    m_stateChanged.wait_for(lock, CurrentStopToken(), timeout,
                            [this] { return m_state != State::Connecting; });
    if (StopRequested()) return NetResult::Cancelled;
    return m_state == State::Ready ? NetResult::Success : NetResult::Failed;
}

/// Leaves alone a connection that is up or on its way, unless the destination has changed.
void ZQCConnMgr::Connect()
{
    const std::lock_guard control(m_control);
    std::unique_lock lock(m_mutex);
    // The exchange comes first so that the request to reconnect is used up even when the state is
    // Down; otherwise the next call would tear down the new connection.
    if (!std::exchange(m_reconnect, false) && m_state != State::Down) return;
    const std::optional<GUID> chosen = m_chosenDestination;
    // SetState and the connect thread both lock m_mutex, so it cannot be held from here on.
    lock.unlock();

    m_thread.Stop();
    // Set before the thread starts, so that it cannot overwrite a Ready from that thread, and so
    // that EnsureNetwork does not take the old state for the outcome.
    SetState(State::Connecting);
    const GUID destination =
        chosen ? *chosen : ConnMgrMapURL(GetProbeAddress()).value_or(kInternetDestination);
    m_thread.Start([this, destination, chosen] { ConnectThread(destination, chosen.has_value()); });
}

void ZQCConnMgr::Release()
{
    const std::lock_guard control(m_control);
    m_thread.Stop();
    SetState(State::Down);
}

void ZQCConnMgr::ConnectThread(const GUID& destination, bool isChosen)
{
    // Owned by this function, so every return lets go of the connection.
    const std::unique_ptr<Connection> connection = ConnMgrEstablishConnection(destination);
    if (!connection) {
        ReportConnectionError(static_cast<uint32_t>(ConnectionStatus::Unknown));
        SetState(State::Down);
        return;
    }

    while (connection->WaitForStatus()) {
        switch (connection->GetStatus()) {
        case ConnectionStatus::Connected:
        case ConnectionStatus::Shared: MapProxy(*connection, destination, isChosen); break;
        case ConnectionStatus::Unknown:
        case ConnectionStatus::Waiting: break;
        case ConnectionStatus::Disconnected:
        case ConnectionStatus::Failed:
        case ConnectionStatus::Cancelled:
        case ConnectionStatus::NoPath:
        case ConnectionStatus::PhoneOff: SetState(State::Down); return;
        }
    }
}

void ZQCConnMgr::MapProxy(const Connection& connection, const GUID& destination, bool isChosen)
{
    // The lookups come before the lock, so that readers of the state do not wait for them.
    std::string proxy = connection.GetProxy() ? *connection.GetProxy() : ReadProviderProxy(destination);
    const AccessPointKind accessPoint = isChosen ? FindAccessPointKind(destination) : AccessPointKind::Other;

    const std::lock_guard lock(m_mutex);
    m_proxy = std::move(proxy);
    m_accessPoint = accessPoint;
    // Changes under the same lock as the proxy, so whoever sees Ready also sees the proxy that
    // belongs to it.
    m_state = State::Ready;
    m_stateChanged.notify_all();
}

ZQCConnMgr::AccessPointKind ZQCConnMgr::FindAccessPointKind(const GUID& destination)
{
    const std::u16string name = QueryGprsApn(destination).value_or(ZQCAccessPoint{}).name;
    if (EqualsNoCase(name, u"cmwap")) return AccessPointKind::Cmwap;
    if (EqualsNoCase(name, u"cmnet")) return AccessPointKind::Cmnet;
    if (EqualsNoCase(name, u"uiwap")) return AccessPointKind::Uiwap;
    return AccessPointKind::Other;
}

void ZQCConnMgr::SetState(State state)
{
    const std::lock_guard lock(m_mutex);
    m_state = state;
    m_stateChanged.notify_all();
}

std::optional<std::string> ZQCConnMgr::ChooseProxy() const
{
    const std::lock_guard lock(m_mutex);
    if (m_direct) return std::nullopt;

    // For a chosen destination the access point decides first: Cmwap and Uiwap use their gateway
    // and Cmnet uses none, even when m_proxy holds a text. Only Other falls through to m_proxy.
    switch (m_chosenDestination ? m_accessPoint : AccessPointKind::Other) {
    case AccessPointKind::Cmwap: return GetGatewayAddress(Gateway::Cmwap);
    case AccessPointKind::Uiwap: return GetGatewayAddress(Gateway::Uiwap);
    case AccessPointKind::Cmnet: return std::nullopt;
    case AccessPointKind::Other: break;
    }
    return m_proxy.empty() ? std::nullopt : std::optional(m_proxy);
}

void ZQCConnMgr::SetProxy(std::string proxy)
{
    const std::lock_guard lock(m_mutex);
    m_proxy = std::move(proxy);
}

bool ZQCConnMgr::SetDestination(GUID& guid, VerifyDestination verify)
{
    // A null GUID is a valid choice and is not looked up.
    const bool refused = verify == VerifyDestination::Yes && !guid.IsNull() && !IsKnownDestination(guid);
    if (refused) guid = {};

    const std::lock_guard lock(m_mutex);
    // Set even when the destination is refused or unchanged. The present connection stays until
    // Connect or Release next runs.
    m_reconnect = true;
    m_chosenDestination = guid.IsNull() ? std::nullopt : std::optional(guid);
    return !refused;
}

bool ZQCConnMgr::HasChosenDestination() const
{
    const std::lock_guard lock(m_mutex);
    return m_chosenDestination.has_value();
}
