/*
 * Turns a double into an int, avoiding the undefined cast of out-of-range values.
 */
#include "geometry/numeric.h"

#include <climits>
#include <cmath>

int truncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}
