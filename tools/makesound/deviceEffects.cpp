// The sounds of the devices and bodies. The two loops (a pushed block, glass
// melting) play for as long as their action lasts, so they sit low.

#include "effects.h"

#include "dsp.h"
#include "effectKit.h"
#include "noiseSource.h"
#include "svf.h"

#include <cmath>

namespace {

// Adds a decaying burst of noise at every moment of an irregular train
// (rate bursts per second on average), wrapping round the end of a loop.
void scatterBursts(std::vector<float>& x, noiseSource& rng, double rate, double decay, double strength)
{
    const double seconds = double(x.size()) / sampleRate;
    double t = 0.0;
    for (;;) {
        t += -std::log(1.0 - rng.uniform()) / rate;
        if (t >= seconds)
            break;
        size_t start = frames(t), len = frames(decay * 7.0);
        double gain = strength * (0.3 + 0.7 * rng.uniform());
        for (size_t k = 0; k < len; ++k)
            x[(start + k) % x.size()] += float(gain * rng.bipolar() * std::exp(-double(k) / sampleRate / decay));
    }
}

} // namespace

std::vector<float> pushSound()
{
    // A heavy block scraping along the floor: a gritty rumble grinding in
    // slow stick-slip pulses, a one-second loop. Every modulation runs a whole
    // number of times per second, and the filters run round the loop twice,
    // so the end joins the start.
    const size_t n = frames(1.0);
    noiseSource rng(0x9054);
    std::vector<float> grind(n), rumble(n), ticks(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        grind[i] = float(rng.bipolar());
        rumble[i] = float(rng.bipolar());
    }
    svf grindBand, rumbleLow, tickRing;
    grindBand.tune(350.0, 0.9);
    rumbleLow.tune(90.0, 0.7);
    tickRing.tune(230.0, 8.0);
    filterLoop(grind, [&](double v) { return grindBand.band(v); });
    filterLoop(rumble, [&](double v) { return rumbleLow.low(v); });
    scatterBursts(ticks, rng, 14.0, 0.002, 1.0);
    filterLoop(ticks, [&](double v) { return tickRing.band(v); });
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double slip = 0.65 + 0.25 * std::sin(twoPi * 6.0 * t) + 0.1 * std::sin(twoPi * 13.0 * t + 1.0);
        out[i] = float(1.6 * grind[i] * slip + 1.5 * rumble[i] + 0.6 * ticks[i]);
    }
    normalise(out, -12.0);
    return out;
}

std::vector<float> buttonSound()
{
    // One count on a button: a small click and a short, round tone.
    const size_t n = frames(0.16);
    noiseSource rng(0xB077);
    std::vector<float> out(n);
    svf click;
    click.tune(3000.0, 0.7);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double tone = (sineTurns(784.0 * t) + 0.3 * sineTurns(1568.0 * t)) * strike(t, 0.002, 0.045);
        out[i] = float(tone + 0.8 * click.high(rng.bipolar()) * strike(t, 0.0003, 0.003));
    }
    fadeOut(out, 0.04);
    normalise(out, -7.0);
    return out;
}

std::vector<float> buttonLastSound()
{
    // The last count: the click, then a bright G major chord of bells, struck
    // as a quick upward spread, that rings on.
    const size_t n = frames(0.6);
    noiseSource rng(0xB078);
    std::vector<float> out(n);
    svf click;
    click.tune(3000.0, 0.7);
    const double notes[4] = {784.0, 987.77, 1174.66, 1568.0};
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double chord = 0.0;
        for (int k = 0; k < 4; ++k)
            chord += bell(t - 0.015 * k, notes[k], 3.0, 2.5, 0.22);
        out[i] = float(0.5 * chord + 0.8 * click.high(rng.bipolar()) * strike(t, 0.0003, 0.003));
    }
    addRoom(out, 0.5, 0.4, 0.4f);
    fadeOut(out, 0.1);
    normalise(out, -3.5);
    return out;
}

std::vector<float> plateDownSound()
{
    // A pressure plate sinking under a foot: a dull, low clunk.
    const size_t n = frames(0.18);
    noiseSource rng(0x9D07);
    std::vector<float> out(n);
    svf ring, body;
    ring.tune(170.0, 6.0);
    body.tune(2000.0, 0.7);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double white = rng.bipolar();
        double x = 2.0 * ring.band(white) * strike(t, 0.001, 0.04) + sineTurns(90.0 * t) * strike(t, 0.001, 0.03) +
                   0.5 * body.low(white) * strike(t, 0.0005, 0.006);
        out[i] = float(x);
    }
    fadeOut(out, 0.04);
    normalise(out, -6.0);
    return out;
}

std::vector<float> plateUpSound()
{
    // The plate springing back: a lighter, higher clack and a little twang.
    const size_t n = frames(0.16);
    noiseSource rng(0x9D08);
    std::vector<float> out(n);
    svf ring, edge;
    ring.tune(520.0, 8.0);
    edge.tune(4000.0, 0.7);
    double ph = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double white = rng.bipolar();
        ph += (700.0 + 200.0 * std::exp(-t / 0.02)) * (1.0 + 0.02 * std::sin(twoPi * 45.0 * t)) / sampleRate;
        double x = 2.0 * ring.band(white) * strike(t, 0.001, 0.025) + 0.3 * sineTurns(ph) * strike(t, 0.002, 0.05) +
                   0.4 * edge.high(white) * strike(t, 0.0003, 0.003);
        out[i] = float(x);
    }
    fadeOut(out, 0.04);
    normalise(out, -7.0);
    return out;
}

std::vector<float> spikesSound()
{
    // Spikes sliding out: a quick metallic swish that ends in a bright,
    // slightly clashing ring.
    const size_t n = frames(0.4);
    noiseSource rng(0x5919);
    std::vector<float> out(n);
    svf swish;
    const double partials[4] = {1850.0, 2797.0, 4120.0, 5630.0};
    const double levels[4] = {1.0, 0.6, 0.4, 0.25};
    const double decays[4] = {0.15, 0.1, 0.07, 0.05};
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        if (i % 16 == 0)
            swish.tune(2000.0 + 4000.0 * smoothStep(t / 0.08), 1.5);
        double air = swish.band(rng.bipolar()) * smoothStep(t / 0.03) * (1.0 - smoothStep((t - 0.05) / 0.04));
        double ring = 0.0;
        for (int k = 0; k < 4; ++k)
            ring += levels[k] * sineTurns(partials[k] * t) * strike(t - 0.05, 0.002, decays[k]);
        out[i] = float(air + 0.5 * ring);
    }
    fadeOut(out, 0.06);
    normalise(out, -5.0);
    return out;
}

std::vector<float> meltSound()
{
    // Glass melting in the beam: a high hiss that swells and fades, with
    // bubbles popping in it; a one-second loop (the swell is periodic over the
    // loop, bubbles near the end run on over its start).
    const size_t n = frames(1.0);
    noiseSource rng(0x3E17);
    std::vector<float> hiss(n), bubbles(n, 0.0f);
    for (float& v : hiss)
        v = float(rng.bipolar());
    svf hissHigh;
    hissHigh.tune(6500.0, 0.8);
    filterLoop(hiss, [&](double v) { return hissHigh.high(v); });
    std::vector<double> swell(n, 0.0);
    for (int k = 1; k <= 12; ++k) {
        double a = rng.uniform() / k, phase = rng.uniform();
        for (size_t i = 0; i < n; ++i)
            swell[i] += a * std::sin(twoPi * (k * double(i) / double(n) + phase));
    }
    // A bubble rings up in pitch as it pops.
    double t = 0.0;
    for (;;) {
        t += -std::log(1.0 - rng.uniform()) / 22.0;
        if (t >= 1.0)
            break;
        double f0 = 600.0 + 1000.0 * rng.uniform(), life = 0.015 + 0.025 * rng.uniform();
        double gain = 0.4 + 0.6 * rng.uniform(), ph = 0.0;
        size_t start = frames(t), len = frames(life * 4.0);
        for (size_t k = 0; k < len; ++k) {
            double u = double(k) / sampleRate;
            ph += f0 * (1.0 + 2.0 * u / life) / sampleRate;
            bubbles[(start + k) % n] += float(gain * sineTurns(ph) * strike(u, 0.001, life));
        }
    }
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = float(hiss[i] * std::max(0.1, 0.5 + swell[i]) + 0.5 * bubbles[i]);
    normalise(out, -11.0);
    return out;
}

std::vector<float> shakeSound()
{
    // A falling block working loose: a nervous rattle of grit over a low
    // grumble, growing through the 12 frames (0.4 s) before it drops.
    const size_t n = frames(0.42);
    noiseSource rng(0x5A4E);
    std::vector<float> grains(n, 0.0f);
    scatterBursts(grains, rng, 45.0, 0.004, 1.0);
    svf grit, grumble;
    grit.tune(1100.0, 1.2);
    grumble.tune(80.0, 0.8);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double grow = 0.5 + 0.5 * smoothStep(t / 0.35);
        double x = grit.band(grains[i]) * 2.0 + 1.5 * grumble.low(rng.bipolar());
        out[i] = float(x * grow * smoothStep(t / 0.01));
    }
    fadeOut(out, 0.05);
    normalise(out, -6.0);
    return out;
}

std::vector<float> blockLandSound()
{
    // A falling block hitting the ground: a heavy stone thud, a crunch, and
    // grit settling after it.
    const size_t n = frames(0.7);
    noiseSource rng(0xB10C);
    std::vector<float> grains(n, 0.0f);
    scatterBursts(grains, rng, 30.0, 0.002, 1.0);
    svf crunch, settle;
    crunch.tune(1500.0, 0.7);
    settle.tune(2500.0, 1.5);
    std::vector<float> out(n);
    double ph = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        ph += (38.0 + 60.0 * std::exp(-t / 0.04)) / sampleRate;
        double thud = sineTurns(ph) * strike(t, 0.002, 0.12);
        double white = rng.bipolar();
        double x = thud + 1.2 * crunch.low(white) * strike(t, 0.001, 0.05) +
                   0.5 * settle.band(grains[i]) * std::exp(-t / 0.15);
        out[i] = float(std::tanh(1.6 * x));
    }
    addRoom(out, 0.45, 0.5, 0.4f);
    fadeOut(out, 0.15);
    normalise(out, -3.0);
    return out;
}
