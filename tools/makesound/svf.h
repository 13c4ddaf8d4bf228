#pragma once
// A two-pole state-variable filter (trapezoidal form): stable under fast
// cutoff changes, so envelopes can sweep it.

#include "dsp.h"

struct svf {
    double ic1 = 0.0, ic2 = 0.0; // integrator states
    double g = 0.0, k = 1.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;

    // cutoff in Hz, q the resonance (0.5 gentle, 0.707 flat, higher rings).
    void tune(double cutoff, double q)
    {
        double fc = cutoff;
        if (fc < 10.0)
            fc = 10.0;
        if (fc > sampleRate * 0.45)
            fc = sampleRate * 0.45;
        g = std::tan(pi * fc / sampleRate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    struct outputs {
        double low, band, high;
    };
    outputs step(double x)
    {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return {v2, v1, x - k * v1 - v2};
    }
    double low(double x) { return step(x).low; }
    double band(double x) { return step(x).band; }
    double high(double x) { return step(x).high; }
};
