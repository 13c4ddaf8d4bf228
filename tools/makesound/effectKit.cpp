/*
 * Converts times to sample counts and finishes effects in place with a room, a closing fade and
 * peak scaling.
 */
#include "effectKit.h"

#include "reverb.h"

#include <algorithm>
#include <cmath>

size_t frames(double seconds)
{
    return size_t(std::llround(seconds * sampleRate));
}

void addRoom(std::vector<float>& x, double room, double damp, float wet)
{
    std::vector<float> l(x.size(), 0.0f), r(x.size(), 0.0f);
    reverb verb(room, damp);
    verb.process(x, l, r, wet);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += 0.5f * (l[i] + r[i]);
}

void fadeOut(std::vector<float>& x, double seconds)
{
    size_t n = std::min(x.size(), frames(seconds));
    // Counting from i + 1 makes the last factor 1 - smoothStep(1) = 0.
    for (size_t i = 0; i < n; ++i)
        x[x.size() - n + i] *= float(1.0 - smoothStep(double(i + 1) / double(n)));
}

void normalise(std::vector<float>& x, double peakDb)
{
    double peak = peakOf(x);
    // Silence has no peak to divide by, so it stays as it is.
    if (peak <= 0.0)
        return;
    float g = float(dbToGain(peakDb) / peak);
    for (float& v : x)
        v *= g;
}
