#include "simulation/boltStep.h"

#include "geometry/numeric.h"

#include <cmath>

namespace {

boltMoveEstimate turnOf(int k)
{
    double turn = double(0.2f * float(k - 20));
    return {float(9 * std::cos(turn)), float(9 * std::sin(turn))};
}

// The bolt's truncated step end along one axis, in the float arithmetic the
// walk has always used.
int stepEnd(float from, float towards)
{
    return truncToInt(from - 9.f * towards);
}

} // namespace

const boltMoveEstimate boltRandomTurns[10] = {turnOf(0), turnOf(1), turnOf(2), turnOf(3), turnOf(4),
                                              turnOf(5), turnOf(6), turnOf(7), turnOf(8), turnOf(9)};

boltPoint boltStepWorkedOut(int px, int py, int tx, int ty, int k)
{
    float dy = float(double(ty) - double(py)), dx = float(double(tx) - double(px));
    float phi = std::atan2(dy, dx) + 0.2f * float(k - 20);
    float cosine = std::cos(phi), sine = std::sin(phi);
    return {stepEnd(float(px), cosine), stepEnd(float(py), sine)};
}
