/*
 * Provides oscillators, an envelope and level measures as plain functions that keep no state
 * between calls, apart from one sine table. The oscillators use only the fractional part of the
 * phase, so callers may let it grow without wrapping.
 */
#include "dsp.h"

#include <algorithm>
#include <array>

namespace {

constexpr int tableSize = 4096;

// Built on the first call. The extra last entry gives interpolation a right-hand neighbour at the
// final index.
const std::array<float, tableSize + 1>& sineTable()
{
    static const std::array<float, tableSize + 1> table = [] {
        std::array<float, tableSize + 1> t{};
        for (int i = 0; i <= tableSize; ++i)
            t[i] = float(std::sin(twoPi * i / tableSize));
        return t;
    }();
    return table;
}

// Goes to +1 just before the wrap and is -1 at it, so subtracting it brings the saw to 0 on both
// sides of the jump.
double polyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

float sineTurns(double phase)
{
    const auto& table = sineTable();
    double p = phase - std::floor(phase);
    double x = p * tableSize;
    int i = int(x);
    // A tiny negative phase can round p up to exactly 1; the cap keeps i + 1 inside the table.
    if (i >= tableSize)
        i = tableSize - 1;
    float frac = float(x - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

float blepSaw(double phase, double dt)
{
    double p = phase - std::floor(phase);
    return float(2.0 * p - 1.0 - polyBlep(p, dt));
}

double adsr(double t, double held, double attack, double decay, double sustain, double release)
{
    if (t < 0.0)
        return 0.0;
    auto level = [&](double u) {
        if (u < attack)
            return smoothStep(u / attack);
        double d = u - attack;
        if (decay > 0.0)
            return sustain + (1.0 - sustain) * std::exp(-d / decay);
        return sustain;
    };
    if (t < held)
        return level(t);
    double r = t - held;
    if (r >= release)
        return 0.0;
    // Releases from the level reached: a note let go halfway through its attack fades from 0.5.
    return level(held) * (1.0 - smoothStep(r / release));
}

double peakOf(const std::vector<float>& s)
{
    double p = 0.0;
    for (float v : s)
        p = std::max(p, double(std::fabs(v)));
    return p;
}

double rmsOf(const std::vector<float>& s)
{
    if (s.empty())
        return 0.0;
    double sum = 0.0;
    for (float v : s)
        sum += double(v) * v;
    return std::sqrt(sum / double(s.size()));
}
