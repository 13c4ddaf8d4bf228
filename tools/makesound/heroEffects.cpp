// The hero's sounds. The ones heard all the time (jump, land, switch) are
// short and sit lower; the rare, important ones (death, exit) are fuller.

#include "effects.h"

#include "dsp.h"
#include "effectKit.h"
#include "noiseSource.h"
#include "svf.h"

#include <cmath>

std::vector<float> jumpSound()
{
    // A springy chirp up a bit more than an octave, over a puff of air.
    const size_t n = frames(0.2);
    noiseSource rng(0x1E4F);
    std::vector<float> out(n);
    svf puff;
    puff.tune(1800.0, 0.8);
    double ph = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        ph += 240.0 * std::pow(2.0, 1.4 * smoothStep(t / 0.11)) / sampleRate;
        double tone = (sineTurns(ph) + 0.25 * sineTurns(2.0 * ph)) * strike(t, 0.004, 0.06);
        double air = puff.band(rng.bipolar()) * strike(t, 0.001, 0.015);
        out[i] = float(tone + 0.6 * air);
    }
    fadeOut(out, 0.03);
    normalise(out, -8.0);
    return out;
}

std::vector<float> landSound()
{
    // Feet meeting the floor: a soft low thud with a little scuff of grit.
    const size_t n = frames(0.22);
    noiseSource rng(0x1A4D);
    std::vector<float> out(n);
    svf scuff;
    scuff.tune(900.0, 0.7);
    double ph = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        ph += (55.0 + 70.0 * std::exp(-t / 0.025)) / sampleRate;
        double thud = sineTurns(ph) * strike(t, 0.002, 0.045);
        double grit = scuff.low(rng.bipolar()) * strike(t, 0.001, 0.02);
        out[i] = float(std::tanh(1.5 * (thud + 0.8 * grit)));
    }
    fadeOut(out, 0.05);
    normalise(out, -8.0);
    return out;
}

std::vector<float> hurtSound()
{
    // A short yelp: a buzzy voice that drops by an octave, over a slap.
    const size_t n = frames(0.3);
    noiseSource rng(0x4E27);
    std::vector<float> out(n);
    svf throat, slap;
    throat.tune(1100.0, 1.6);
    slap.tune(2500.0, 0.7);
    double ph = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double f = 620.0 * std::pow(0.5, smoothStep(t / 0.2)) * (1.0 + 0.03 * std::sin(twoPi * 30.0 * t));
        double dt = f / sampleRate;
        double saw = blepSaw(ph, dt);
        ph += dt;
        double voice = (throat.band(saw) * 1.5 + 0.4 * sineTurns(ph)) * strike(t, 0.005, 0.08);
        double hit = slap.high(rng.bipolar()) * strike(t, 0.0005, 0.008);
        out[i] = float(std::tanh(2.0 * voice) + 0.7 * hit);
    }
    fadeOut(out, 0.08);
    normalise(out, -4.0);
    return out;
}

std::vector<float> deathSound()
{
    // The hero fading away: three sad steps down, then a long wavering slide
    // into the depths, in a small room.
    const size_t n = frames(1.2);
    std::vector<float> out(n);
    svf tone;
    const double steps[3] = {523.25, 440.0, 349.23};
    double ph = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double f, amp;
        if (t < 0.36) {
            int step = int(t / 0.12);
            double u = t - 0.12 * step;
            f = steps[step];
            amp = smoothStep(u / 0.01) * (1.0 - 0.5 * smoothStep((u - 0.07) / 0.05));
        } else {
            double u = t - 0.36;
            f = 294.0 * std::pow(98.0 / 294.0, smoothStep(u / 0.65));
            amp = smoothStep(u / 0.02) * std::exp(-u / 0.35);
        }
        double wobble = (0.05 + 0.35 * smoothStep((t - 0.36) / 0.3)) * std::sin(twoPi * 6.0 * t);
        double dt = f * std::pow(2.0, wobble / 12.0) / sampleRate;
        if (i % 16 == 0)
            tone.tune(3000.0 * std::exp(-t / 0.5) + 400.0, 0.9);
        double saw = blepSaw(ph, dt);
        ph += dt;
        out[i] = float(tone.low(saw) * amp);
    }
    addRoom(out, 0.6, 0.5, 0.5f);
    fadeOut(out, 0.2);
    normalise(out, -3.0);
    return out;
}

std::vector<float> clonerSound()
{
    // A copy appearing: a quick rising sparkle of bells over a flickering shimmer.
    const size_t n = frames(0.8);
    noiseSource rng(0xC10E);
    std::vector<float> out(n);
    svf sparkle;
    sparkle.tune(6000.0, 0.7);
    const double notes[4] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double bells = 0.0;
        for (int k = 0; k < 4; ++k)
            bells += bell(t - 0.06 * k, notes[k], 3.5, 2.0, 0.18) * (k == 3 ? 1.0 : 0.7);
        double flicker = 0.6 + 0.4 * std::sin(twoPi * 40.0 * t);
        double shimmer = sparkle.high(rng.bipolar()) * strike(t, 0.05, 0.2) * flicker;
        out[i] = float(0.4 * bells + 0.3 * shimmer);
    }
    addRoom(out, 0.7, 0.3, 0.6f);
    fadeOut(out, 0.15);
    normalise(out, -4.0);
    return out;
}

std::vector<float> switchSound()
{
    // Control passing to another hero: a quick rising zip with a hollow,
    // reedy edge, over in a tenth of a second.
    const size_t n = frames(0.15);
    std::vector<float> out(n);
    double ph = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        ph += 400.0 * std::pow(3.0, smoothStep(t / 0.07)) / sampleRate;
        double reed = std::tanh(2.5 * sineTurns(ph)) + 0.3 * sineTurns(3.0 * ph);
        out[i] = float(reed * strike(t, 0.003, 0.04));
    }
    fadeOut(out, 0.03);
    normalise(out, -10.0);
    return out;
}

std::vector<float> teleportSound()
{
    // Through the pipe and out elsewhere: a warbling sweep up three octaves,
    // with a breath of air that follows it, and a soft room.
    const size_t n = frames(0.55);
    noiseSource rng(0x7E1E);
    std::vector<float> out(n);
    svf air;
    double ph = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double f = 250.0 * std::pow(2.0, 3.0 * smoothStep(t / 0.4));
        ph += f * (1.0 + 0.08 * std::sin(twoPi * 28.0 * t)) / sampleRate;
        if (i % 16 == 0)
            air.tune(2.0 * f, 3.0);
        double amp = smoothStep(t / 0.05) * (1.0 - smoothStep((t - 0.3) / 0.2));
        double x = sineTurns(ph) + 0.4 * sineTurns(1.5 * ph) + 0.8 * air.band(rng.bipolar());
        out[i] = float(x * amp);
    }
    addRoom(out, 0.5, 0.4, 0.4f);
    fadeOut(out, 0.05);
    normalise(out, -4.0);
    return out;
}

std::vector<float> finishSound()
{
    // The exit reached: a bright rising fanfare of bells (C, E, G, C) whose
    // last note rings on as a chord.
    const size_t n = frames(1.4);
    std::vector<float> out(n);
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double x = 0.0;
        for (int k = 0; k < 3; ++k)
            x += bell(t - 0.1 * k, notes[k], 2.0, 1.5, 0.25);
        double last = t - 0.3;
        x += 1.2 * bell(last, notes[3], 2.0, 1.8, 0.5);
        x += 0.4 * bell(last, 1318.5, 2.0, 1.0, 0.45) + 0.35 * bell(last, 1568.0, 2.0, 1.0, 0.4);
        out[i] = float(x);
    }
    addRoom(out, 0.8, 0.35, 0.7f);
    fadeOut(out, 0.3);
    normalise(out, -3.0);
    return out;
}
