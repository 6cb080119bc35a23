#pragma once

#include "shell/WindowMgr.h"
#include "ui/Messages.h"

#include <memory>
#include <utility>

/// Carries what a thread has to say to a view. The message is (generation, content) and owns its content.
/// Every request and every picture run has a generation of its own, so the view knows what comes too late.
class Courier {
public:
    Courier(ZQCObject& view, WPARAM generation) : m_view(&view), m_generation(generation) {}

    WPARAM GetGeneration() const { return m_generation; }

    void Post(UINT message) const { ZQCWindowMgr::PostCall(m_view, message, m_generation); }

    template <typename T>
    void Post(UINT message, T content) const
    {
        const auto held = std::make_shared<const T>(std::move(content));
        ZQCWindowMgr::PostCall(m_view, message, m_generation, ToParam(held.get()), held);
    }

    /// The content, from the lParam of the message.
    template <typename T>
    static const T& Open(LPARAM lParam)
    {
        return *FromParam<const T>(lParam);
    }

private:
    ZQCObject* m_view;
    WPARAM m_generation;
};
