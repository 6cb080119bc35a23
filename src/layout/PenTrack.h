#pragma once

#include "platform/Types.h"

/// How far a flick carries the content when the pen went `distance` pixels in `time` milliseconds.
int CalcFlickDistance(int distance, uint32_t time);

/// The last few positions of the pen, from which the speed of a flick is taken.
class PenTrack {
public:
    void Clear() { m_samples.clear(); }
    void Add(uint32_t tick, int y);

    /// The signed distance to scroll for a pen that is lifted at `y`.
    int GetFlick(uint32_t tick, int y) const;

private:
    struct Sample {
        uint32_t tick = 0;
        int y = 0;
    };

    std::vector<Sample> m_samples; ///< The oldest first.
};
