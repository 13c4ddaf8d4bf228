// The screens' sounds: small and quiet, as they answer every key and click.

#include "effects.h"

#include "dsp.h"
#include "effectKit.h"
#include "noiseSource.h"
#include "svf.h"

#include <cmath>

std::vector<float> uiMoveSound()
{
    // Moving to another choice: a tiny, soft tick.
    const size_t n = frames(0.06);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        out[i] = float((sineTurns(1500.0 * t) + 0.2 * sineTurns(3000.0 * t)) * strike(t, 0.0008, 0.012));
    }
    fadeOut(out, 0.02);
    normalise(out, -10.0);
    return out;
}

std::vector<float> uiChooseSound()
{
    // Choosing: two bell notes up a fifth.
    const size_t n = frames(0.25);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        out[i] = float(bell(t, 880.0, 2.0, 1.2, 0.06) + bell(t - 0.06, 1318.5, 2.0, 1.2, 0.08));
    }
    fadeOut(out, 0.05);
    normalise(out, -10.0);
    return out;
}

std::vector<float> uiBackSound()
{
    // Going back: two soft, muted notes down a fifth.
    const size_t n = frames(0.22);
    std::vector<float> out(n);
    svf mute;
    mute.tune(1200.0, 0.7);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double a = std::tanh(1.5 * sineTurns(659.25 * t)) * strike(t, 0.003, 0.04);
        double b = std::tanh(1.5 * sineTurns(440.0 * t)) * strike(t - 0.06, 0.003, 0.06);
        out[i] = float(mute.low(a + b));
    }
    fadeOut(out, 0.05);
    normalise(out, -10.0);
    return out;
}

std::vector<float> pageSound()
{
    // A text panel's page turning: a papery flick in two flutters.
    const size_t n = frames(0.25);
    noiseSource rng(0x9A9E);
    std::vector<float> out(n);
    svf paper, body;
    body.tune(5000.0, 0.7);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        if (i % 16 == 0)
            paper.tune(1200.0 + 2300.0 * smoothStep(t / 0.12), 1.2);
        double white = rng.bipolar();
        double flutter = strike(t, 0.01, 0.03) + 0.6 * strike(t - 0.07, 0.01, 0.04);
        out[i] = float((paper.band(white) + 0.3 * body.low(white)) * flutter);
    }
    fadeOut(out, 0.06);
    normalise(out, -8.0);
    return out;
}
