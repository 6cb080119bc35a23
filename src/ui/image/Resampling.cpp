/*
 * Resizes by taking one sample per output pixel. SamplePositions turns each output column and row
 * into a source pixel plus a fraction, and ResampleWith runs the chosen filter on every pair. The
 * two smoothing filters gather weighted neighbours in a Mix.
 */
#include "ui/image/Resampling.h"

#include <array>

namespace {

// Positions and weights are fixed-point numbers.
constexpr int kFractionBits = 8;
constexpr int kOne = 1 << kFractionBits;

/// A place along one axis of the source.
struct Position {
    int pixel;
    int fraction;
};

/// Adds up weighted pixels, channel by channel.
class Mix {
public:
    void Add(Pixel pixel, int weight)
    {
        for (int i = 0; i < Count(m_sums); ++i)
            m_sums[i] += static_cast<int>(pixel >> 8 * i & 0xFF) * weight;
    }

    Pixel Result(int gain = kOne) const
    {
        Pixel pixel = 0;
        // Weights and gain each carry 8 fraction bits, hence the shift by 16. The clamp is needed
        // because a gain above one can lift a channel past 255.
        for (int i = 0; i < Count(m_sums); ++i)
            pixel |= std::clamp(m_sums[i] * gain >> 2 * kFractionBits, 0, 255) << 8 * i;
        return pixel;
    }

private:
    // Three sums leave the top byte out, so Result gives an alpha of 0.
    std::array<int, 3> m_sums{};
};

int Multiply(int first, int second)
{
    return first * second >> kFractionBits;
}

Pixel SampleNearest(const Bitmap& source, Position x, Position y)
{
    return source.Row(y.pixel)[x.pixel];
}

Pixel SampleBilinear(const Bitmap& source, Position x, Position y)
{
    const auto neighbour = [&](int dx, int dy) {
        const bool exists = source.Bounds().Contains(x.pixel + dx, y.pixel + dy);
        return exists ? source.Row(y.pixel + dy)[x.pixel + dx] : SampleNearest(source, x, y);
    };

    Mix mix;
    // Fractions of 128 across and 64 down give weights of 96, 96, 32 and 32, which add up to 256.
    mix.Add(neighbour(0, 0), Multiply(kOne - x.fraction, kOne - y.fraction));
    mix.Add(neighbour(1, 0), Multiply(x.fraction, kOne - y.fraction));
    mix.Add(neighbour(0, 1), Multiply(kOne - x.fraction, y.fraction));
    mix.Add(neighbour(1, 1), Multiply(x.fraction, y.fraction));
    return mix.Result();
}

/// The cubic B-spline's weight for a neighbour at a signed distance.
int SplineWeight(int distance)
{
    const auto cube = [](int value) { return value > 0 ? Multiply(Multiply(value, value), value) : 0; };
    // At distance 0 this is (2048 - 4 * 256) / 6 = 170, about two thirds of 256; at 256 either way
    // it is 42, and at 512 it reaches 0.
    return (cube(distance + 2 * kOne) - 4 * cube(distance + kOne) + 6 * cube(distance) -
            4 * cube(distance - kOne)) /
           6;
}

struct Tap {
    int pixel;
    int weight;
};

/// The four neighbours along an axis. The middle pixel stands in for those beyond the edge.
std::array<Tap, 4> SplineTaps(Position position, int length)
{
    std::array<Tap, 4> taps{};
    for (int offset = -1; offset <= 2; ++offset) {
        const int pixel = position.pixel + offset;
        // The weight is kept even when the pixel is replaced, so the edge is not darkened.
        taps[offset + 1] = {pixel >= 0 && pixel < length ? pixel : position.pixel,
                            SplineWeight(offset * kOne - position.fraction)};
    }
    return taps;
}

Pixel SampleBicubic(const Bitmap& source, Position x, Position y)
{
    // A little more than one, to make up for what the weights lose by being rounded down.
    constexpr int kGain = 266;

    const std::array columns = SplineTaps(x, source.Width());
    Mix mix;
    for (const Tap row : SplineTaps(y, source.Height())) {
        for (const Tap column : columns)
            mix.Add(source.Row(row.pixel)[column.pixel], Multiply(column.weight, row.weight));
    }
    // On a whole position the weights add up to 244 of 256; the gain lifts that to 253.
    return mix.Result(kGain);
}

std::vector<Position> SamplePositions(int sourceLength, int length)
{
    const auto step =
        static_cast<int64_t>(static_cast<float>(sourceLength) / static_cast<float>(length) * kOne);
    std::vector<Position> positions;
    positions.reserve(length);
    for (int i = 0; i < length; ++i) {
        // From 100 pixels to 40 the step is 640; output pixel 3 lies at 1920, which is source
        // pixel 7 and a fraction of 128.
        const int64_t at = i * step;
        positions.push_back(
            {std::min(static_cast<int>(at / kOne), sourceLength - 1), static_cast<int>(at % kOne)});
    }
    return positions;
}

template <auto Sample>
Bitmap ResampleWith(const Bitmap& source, SIZE size)
{
    Bitmap result(size);
    const std::vector<Position> columns = SamplePositions(source.Width(), size.cx);
    auto out = result.Pixels().begin();
    for (const Position y : SamplePositions(source.Height(), size.cy)) {
        for (const Position x : columns)
            *out++ = Sample(source, x, y);
    }
    return result;
}

} // namespace

Bitmap Resample(const Bitmap& source, SIZE size, ResampleMode mode)
{
    switch (mode) {
    case ResampleMode::Nearest: return ResampleWith<SampleNearest>(source, size);
    case ResampleMode::Bilinear: return ResampleWith<SampleBilinear>(source, size);
    case ResampleMode::Bicubic: return ResampleWith<SampleBicubic>(source, size);
    }
    // Reached only by a value outside the enumerators; the copy then keeps its old size.
    return source;
}
