#pragma once

#include "support/ScriptedServer.h"
#include "support/UiTest.h"

/// The server behind every address. It is the device's proxy, so nothing that an input names is contacted.
class FuzzNetwork {
public:
    /// The whole answer to the next request. Those after it get a plain one.
    void Answer(std::string_view answer);

protected:
    std::string GetDeviceIni() const;

private:
    std::string TakeAnswer();

    std::mutex m_mutex;
    std::optional<std::string> m_answer;
    ScriptedServer m_proxy{[this](const ScriptedServer::Peer& peer) { peer.Send(TakeAnswer()); }};
};

/// What a target runs on. One serves all the inputs of a process, so a target clears away what it leaves.
class FuzzDevice : public FuzzNetwork, public UiTest {
public:
    explicit FuzzDevice(DeviceKind kind);

    /// All that was pushed, with any prompts on top of it.
    void RemoveViews();

    using UiTest::device;
    using UiTest::display;
    using UiTest::Push;

private:
    void TestBody() override {}
};
