#pragma once

#include <functional>
#include <memory>

/// Keeps one running copy of the program for each root.
class SingleInstance {
public:
    /// Claims the root, or tells the copy that has it about this start.
    SingleInstance();
    ~SingleInstance();

    /// False when another copy runs: this one should exit.
    bool IsFirst() const { return m_isFirst; }

    /// In the first copy, runs `onSecondStart` on a worker thread for every start since the claim.
    void Listen(std::function<void()> onSecondStart);

private:
    struct Claim;

    std::unique_ptr<Claim> m_claim;
    bool m_isFirst = true;
};
