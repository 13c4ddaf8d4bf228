/*
 * Works out from the frame count alone whether an arc is live, keeping nothing between calls.
 */
#include "content/electricity.h"

electricity::electricity(int x1_, int y1_, int x2_, int y2_, float dutyRatio_, int period_, int phase_)
    : x1(x1_), y1(y1_), x2(x2_), y2(y2_), dutyRatio(dutyRatio_), period(period_), phase(phase_)
{
}

bool electricity::live(int frameCount) const
{
    if (period <= 0)
        return false;
    // Widened before adding, so a large phase cannot overflow int.
    long long t = (long long)frameCount + phase;
    // With period 60 and dutyRatio 0.25, remainders 0 to 14 are live.
    return float(t % period) < float(period) * dutyRatio;
}
