#include "simulation/boltTurn.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// One slot per hash of the key; a slot holds the latest direction whose key
// fell there.
struct keptTurn {
    std::uint32_t dy = 0, dx = 0;
    int k = 0;
    bool used = false;
    boltTurn turn;
};
std::array<keptTurn, 4096> kept;

// The bits of the float: -0 and +0 point different ways, and any NaN is
// kept as the very NaN it is.
std::uint32_t bitsOf(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

} // namespace

boltTurn boltTurnWorkedOut(float dy, float dx, int k)
{
    float theta = std::atan2(dy, dx);
    float phi = theta + 0.2f * float(k - 20);
    return {std::cos(phi), std::sin(phi)};
}

boltTurn boltTurnFor(float dy, float dx, int k)
{
    std::uint32_t y = bitsOf(dy), x = bitsOf(dx);
    std::uint32_t hash = y * 0x9E3779B1u ^ x * 0x85EBCA77u ^ std::uint32_t(k) * 0xC2B2AE3Du;
    keptTurn& slot = kept[hash >> 20];
    if (!slot.used || slot.dy != y || slot.dx != x || slot.k != k) {
        slot.dy = y;
        slot.dx = x;
        slot.k = k;
        slot.used = true;
        slot.turn = boltTurnWorkedOut(dy, dx, k);
    }
    return slot.turn;
}
