#pragma once

#include "platform/display/MemoryDisplay.h"
#include "platform/kernel/Event.h"

/// A container or frame that says when its layout has ended or been stopped.
template <typename Container>
class LayoutWatch : public Container {
public:
    using Container::Container;

    bool WaitForLayout() { return m_done.Wait(MemoryDisplay::kPatience) == WaitResult::Signalled; }
    bool HasLayoutEnded() { return m_done.Wait(Milliseconds(0)) == WaitResult::Signalled; }

protected:
    void OnCalcDone() override { m_done.Set(); }

private:
    Event m_done;
};
