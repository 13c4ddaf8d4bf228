#include "simulation/boltTurn.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// One slot per hash of the differences; a slot holds the latest arc tangent
// whose differences fell there. The tangent depends on the differences only,
// so it is kept across random numbers; the turn's cosine and sine are worked
// out every time. A slot not used yet holds differences +0, +0, whose
// tangent is indeed +0.
struct keptTangent {
    std::uint32_t dy = 0, dx = 0;
    float theta = 0.f;
};
std::array<keptTangent, 4096> kept;

// The bits of the float: -0 and +0 point different ways, and any NaN is
// kept as the very NaN it is.
std::uint32_t bitsOf(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

boltTurn turned(float theta, int k)
{
    float phi = theta + 0.2f * float(k - 20);
    return {std::cos(phi), std::sin(phi)};
}

} // namespace

boltTurn boltTurnWorkedOut(float dy, float dx, int k)
{
    return turned(std::atan2(dy, dx), k);
}

boltTurn boltTurnFor(float dy, float dx, int k)
{
    std::uint32_t y = bitsOf(dy), x = bitsOf(dx);
    keptTangent& slot = kept[(y * 0x9E3779B1u ^ x * 0x85EBCA77u) >> 20];
    if (slot.dy != y || slot.dx != x) {
        slot.dy = y;
        slot.dx = x;
        slot.theta = std::atan2(dy, dx);
    }
    return turned(slot.theta, k);
}
