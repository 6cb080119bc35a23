/*
 * Turns the latest pen samples into a signed scroll distance that grows with the square of the
 * pen's average speed.
 */
#include "layout/PenTrack.h"

namespace {

constexpr int kMaxSamples = 4;
constexpr float kFriction = 0.003F;
constexpr double kLongestFlick = 1e8; ///< Longer than any page, and safe to calculate with.

} // namespace

int CalcFlickDistance(int distance, uint32_t time)
{
    if (time == 0) return 0;
    // Squared as int, a large distance could overflow. For 30 pixels in 100 ms the result is 1800
    // / 30 = 60.
    const double d = distance;
    const double t = time;
    return static_cast<int>(std::min(2 * d * d / (kFriction * t * t), kLongestFlick));
}

void PenTrack::Add(uint32_t tick, int y)
{
    if (Count(m_samples) >= kMaxSamples) m_samples.erase(m_samples.begin());
    if (!m_samples.empty() && m_samples.back().tick == tick) m_samples.pop_back();
    m_samples.push_back({tick, y});
}

int PenTrack::GetFlick(uint32_t tick, int y) const
{
    if (m_samples.empty()) return 0;
    const Sample& oldest = m_samples.front();
    const int distance = CalcFlickDistance(y - oldest.y, tick - oldest.tick);
    // Squaring lost the direction, so it is restored here.
    return y > oldest.y ? distance : -distance;
}
