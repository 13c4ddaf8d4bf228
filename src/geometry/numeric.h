#pragma once
// Numeric helpers shared by every layer.

// A float or double truncated toward zero into an int, clamped to the int range
// (NaN gives 0), so that absurd level values stay defined.
int truncToInt(double value);
