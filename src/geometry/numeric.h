#pragma once
// Numeric helpers shared by every layer.

#include <climits>
#include <cmath>

// A float or double truncated toward zero into an int, clamped to the int range
// (NaN gives 0), so that absurd level values stay defined. Inline: every
// frame calls it thousands of times (particles, arrows, drawing).
inline int truncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}
