#pragma once

#include <functional>
#include <memory>

/// Keeps one running copy of the program for each root.
class SingleInstance {
public:
    /// Claims the root, or tells the copy that has it about this start. In the copy that has it,
    /// `onSecondStart` runs on a worker thread for every later start.
    explicit SingleInstance(std::function<void()> onSecondStart);
    ~SingleInstance();

    /// False when another copy runs: this one should exit.
    bool IsFirst() const { return m_isFirst; }

private:
    struct Claim;

    std::unique_ptr<Claim> m_claim;
    bool m_isFirst = true;
};
