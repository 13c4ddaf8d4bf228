#pragma once
// Building blocks shared by the instruments and the sound effects: a table
// sine, a band-limited saw, envelopes and unit conversions. Everything runs at
// one sample rate.

#include <cmath>
#include <vector>

constexpr int sampleRate = 44100;
constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2.0 * pi;

// Sine of a phase given in turns (0..1 is one period), from a table: the
// synthesiser calls it hundreds of millions of times.
float sineTurns(double phase);

// One sample of a saw rising from -1 to 1 at phase (turns), with the jump
// smoothed over one sample (polyBLEP) so high notes do not alias; dt is the
// phase step per sample.
float blepSaw(double phase, double dt);

inline double midiToHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline double dbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}
inline double gainToDb(double g)
{
    return 20.0 * std::log10(g > 1e-12 ? g : 1e-12);
}

// Attack, decay to sustain, hold while the note is held, then release; t and
// held in seconds. Attack and release are smooth ramps: no corners.
double adsr(double t, double held, double attack, double decay, double sustain, double release);

// Smooth 0..1 ramp over [0, 1], flat at both ends (a cubic: envelopes call it
// for every sample).
inline double smoothStep(double x)
{
    if (x <= 0.0)
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    return x * x * (3.0 - 2.0 * x);
}

// Soft saturation that keeps small signals unchanged.
inline float softClip(float x)
{
    return float(std::tanh(double(x)));
}

// Peak and RMS of a block of samples (interleaved channels mixed together).
double peakOf(const std::vector<float>& s);
double rmsOf(const std::vector<float>& s);
