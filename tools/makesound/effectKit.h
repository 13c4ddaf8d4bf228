#pragma once
// Small tools the effect recipes share: lengths in samples, fades, levelling,
// a short room, and filtering a loop so that it stays seamless.

#include "dsp.h"

#include <cstddef>
#include <vector>

// Samples in that many seconds.
size_t frames(double seconds);

// Runs a filter over a loop twice and keeps the second pass: the filter's state
// at the loop's start is then the one it has at the loop's end, so the filtered
// loop is as seamless as the raw one.
template <class Step> void filterLoop(std::vector<float>& x, Step step)
{
    std::vector<float> out(x.size());
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < x.size(); ++i)
            out[i] = float(step(double(x[i])));
    x.swap(out);
}

// Adds a short room to a mono effect (the return of both sides, averaged).
void addRoom(std::vector<float>& x, double room, double damp, float wet);

// Fades the last seconds to exact silence.
void fadeOut(std::vector<float>& x, double seconds);

// Scales the effect so that its highest peak sits at peakDb (dBFS).
void normalise(std::vector<float>& x, double peakDb);

// A struck or blown sound's usual shape: a smooth rise over attack seconds,
// then an exponential decay with time constant decay.
inline double strike(double t, double attack, double decay)
{
    return t < 0.0 ? 0.0 : smoothStep(t / attack) * std::exp(-t / decay);
}

// An FM bell at frequency f, t seconds after it was struck: the modulator at
// ratio × f, its brightness (index) fading with the note, which decays with
// time constant decay. Silent before t = 0.
inline double bell(double t, double f, double ratio, double index, double decay)
{
    if (t < 0.0)
        return 0.0;
    double brightness = index * std::exp(-t / (0.5 * decay));
    return sineTurns(f * t + brightness * sineTurns(ratio * f * t) / twoPi) * strike(t, 0.002, decay);
}
