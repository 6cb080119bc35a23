#pragma once

#include "net/Destinations.h"
#include "net/NetResult.h"
#include "platform/net/ConnectionManager.h"

/// The one data connection that all requests share, and the proxy that goes with it. Safe from any thread.
class ZQCConnMgr {
public:
    ZQCConnMgr() = default;
    ~ZQCConnMgr() { Release(); }
    ZQCConnMgr(const ZQCConnMgr&) = delete;
    ZQCConnMgr& operator=(const ZQCConnMgr&) = delete;

    /// Brings the connection up unless it is up, or the device has a desktop link or Wi-Fi.
    NetResult EnsureNetwork(Milliseconds timeout = std::chrono::minutes(1));
    void Release();

    /// The gateway or proxy that requests go to, as "host" or "host:port". Nothing when they go to the
    /// server.
    std::optional<std::string> ChooseProxy() const;
    /// Remembers a proxy that worked, until the next connection. An empty text forgets the proxy.
    void SetProxy(std::string proxy);

    /// As SetConnDestination.
    bool SetDestination(GUID& guid, VerifyDestination verify);
    bool HasChosenDestination() const;

private:
    enum class AccessPointKind { Other, Cmwap, Cmnet, Uiwap };
    enum class State { Down, Connecting, Ready };

    static AccessPointKind FindAccessPointKind(const GUID& destination);

    void Connect();
    void ConnectThread(const GUID& destination, bool isChosen);
    void MapProxy(const Connection& connection, const GUID& destination, bool isChosen);
    void SetState(State state);

    /// Held while the connect thread is stopped or started. That thread never takes it.
    std::mutex m_control;
    /// Holds the connection for as long as it runs.
    Thread m_thread;

    mutable std::mutex m_mutex;
    std::condition_variable_any m_stateChanged;
    State m_state = State::Down;
    bool m_reconnect = true;
    bool m_direct = false;
    std::optional<GUID> m_chosenDestination;
    AccessPointKind m_accessPoint = AccessPointKind::Other;
    std::string m_proxy;
};

extern ZQCConnMgr g_ConnMgr;
