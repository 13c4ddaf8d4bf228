#include "effects.h"

#include "dsp.h"
#include "effectKit.h"
#include "noiseSource.h"
#include "svf.h"

#include <algorithm>
#include <cmath>

std::vector<float> electricitySound()
{
    // 100 Hz divides the sample rate exactly, and the loop holds a whole number
    // of every periodic part below: hum, flicker and sizzle line up at the seam.
    const double loopSeconds = 2.0;
    const size_t n = frames(loopSeconds);
    noiseSource rng(0xE1EC7);
    std::vector<float> hum(n), sizzle(n), crackle(n, 0.0f);

    double phases[24];
    for (double& p : phases)
        p = rng.uniform();
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double x = 0.0;
        for (int h = 1; h <= 24; ++h) {
            double a = 1.0 / std::pow(double(h), 1.1) * (h % 2 == 0 ? 1.0 : 0.7);
            x += a * sineTurns(100.0 * h * t + phases[h - 1]);
        }
        // Flicker: slow wobbles at whole multiples of the loop's frequency.
        double flicker = 0.75 + 0.12 * std::sin(twoPi * 3.0 * t / loopSeconds * 2.0) +
                         0.08 * std::sin(twoPi * 11.0 * t / loopSeconds + 1.0) +
                         0.05 * std::sin(twoPi * 29.0 * t / loopSeconds + 2.0);
        hum[i] = float(std::tanh(1.8 * x) * flicker);
        sizzle[i] = float(rng.bipolar());
    }
    svf sizzleBand;
    sizzleBand.tune(4500.0, 0.9);
    filterLoop(sizzle, [&](double v) { return sizzleBand.band(v); });
    // The sizzle comes in gusts: a smooth random swell, periodic over the loop.
    std::vector<double> gust(n, 0.0);
    for (int k = 1; k <= 24; ++k) {
        double a = rng.uniform() / k, phase = rng.uniform();
        for (size_t i = 0; i < n; ++i)
            gust[i] += a * std::sin(twoPi * (k * double(i) / double(n) + phase));
    }
    for (size_t i = 0; i < n; ++i)
        sizzle[i] = float(sizzle[i] * std::max(0.0, 0.25 + gust[i]) * 1.6);

    // Snaps: short decaying noise bursts at random moments, a few much louder;
    // bursts near the end run on over the start of the loop.
    double t = 0.0;
    while (true) {
        t += -std::log(1.0 - rng.uniform()) / 34.0;
        if (t >= loopSeconds)
            break;
        double strength = rng.uniform() < 0.15 ? 1.0 : 0.2 + 0.35 * rng.uniform();
        double decay = 0.0006 + 0.003 * rng.uniform();
        size_t start = frames(t);
        size_t len = frames(decay * 7.0);
        for (size_t k = 0; k < len; ++k) {
            double u = double(k) / sampleRate;
            crackle[(start + k) % n] += float(strength * rng.bipolar() * std::exp(-u / decay));
        }
    }
    svf crackleHigh;
    crackleHigh.tune(900.0, 0.7);
    filterLoop(crackle, [&](double v) { return crackleHigh.high(v); });

    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = 0.3f * hum[i] + 0.3f * sizzle[i] + 0.8f * crackle[i];
    normalise(out, -3.0);
    return out;
}

std::vector<float> explosionSound()
{
    const double seconds = 1.8;
    const size_t n = frames(seconds);
    noiseSource rng(0xB00E);
    std::vector<float> out(n, 0.0f);
    svf body, rumble, debrisBand;
    rumble.tune(140.0, 0.7);
    debrisBand.tune(2800.0, 1.5);
    double ph = 0.0;
    double nextDebris = 0.08;
    double debris = 0.0, debrisDecay = 0.002;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double attack = smoothStep(t / 0.005);
        ph += (36.0 + 75.0 * std::exp(-t / 0.09)) / sampleRate;
        double thump = sineTurns(ph) * std::exp(-t / 0.4);
        if (i % 16 == 0)
            body.tune(250.0 + 6000.0 * std::exp(-t / 0.11), 0.7);
        double white = rng.bipolar();
        double blast = body.low(white) * (0.9 * std::exp(-t / 0.45) + 0.8 * std::exp(-t / 0.025));
        double low = rumble.low(white) * 1.5 * std::exp(-t / 0.8);
        // Debris: sparse ticks that thin out as the dust settles.
        if (t >= nextDebris) {
            debris = 0.4 + 0.6 * rng.uniform();
            debrisDecay = 0.001 + 0.003 * rng.uniform();
            nextDebris = t + 0.02 + 0.12 * rng.uniform() * (1.0 + 3.0 * t);
        }
        debris *= std::exp(-1.0 / (debrisDecay * sampleRate));
        double tick = debrisBand.band(white) * debris * std::exp(-t / 0.6) * 0.6;
        // Driven hard, as a blast overloads the ear: more weight, less peak.
        out[i] = float(std::tanh(2.0 * (0.7 * thump + 1.5 * blast + low + tick)) * attack);
    }
    // The overdriven blast is full of edges the encoder would ring on; the
    // ear wants its weight, not its fizz above 8 kHz.
    svf smooth;
    smooth.tune(8000.0, 0.6);
    for (float& v : out)
        v = float(smooth.low(v));
    addRoom(out, 0.5, 0.5, 0.6f);
    fadeOut(out, 0.3);
    // Coding the first crack adds up to 2 dB of peak.
    normalise(out, -4.0);
    return out;
}

std::vector<float> arrowLauncherSound()
{
    const double seconds = 0.45;
    const size_t n = frames(seconds);
    noiseSource rng(0xA770);
    std::vector<float> out(n, 0.0f);

    // The bowstring: a plucked string that bends down a little as it settles.
    const double f0 = 130.0;
    std::vector<float> line(size_t(sampleRate / 90.0) + 2, 0.0f);
    double period = sampleRate / f0;
    for (size_t k = 0; k < size_t(period); ++k)
        line[k] = float(rng.bipolar());
    double prev = 0.0;
    size_t writePos = size_t(period);
    std::vector<float> string(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double p = sampleRate / (f0 * (1.0 + 0.25 * std::exp(-t / 0.03)));
        double rp = double(writePos) - p;
        while (rp < 0.0)
            rp += double(line.size());
        size_t i0 = size_t(rp) % line.size(), i1 = (i0 + 1) % line.size();
        double frac = rp - std::floor(rp);
        double y = line[i0] * (1.0 - frac) + line[i1] * frac;
        double next = 0.5 * (y + prev) * 0.985;
        prev = y;
        line[writePos % line.size()] = float(next);
        writePos = (writePos + 1) % line.size();
        string[i] = float(y * std::exp(-t / 0.09));
    }
    svf whooshBand, thwack;
    thwack.tune(900.0, 0.7);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        if (i % 16 == 0)
            whooshBand.tune(700.0 + 2600.0 * std::exp(-t / 0.1), 2.0);
        double white = rng.bipolar();
        double whoosh = whooshBand.band(white) * smoothStep(t / 0.03) * std::exp(-t / 0.09) * 1.6;
        double hit = thwack.low(white) * std::exp(-t / 0.006);
        out[i] = float((0.7 * string[i] + whoosh + 0.8 * hit) * smoothStep(t / 0.001));
    }
    fadeOut(out, 0.05);
    normalise(out, -3.0);
    return out;
}

namespace {

struct vowel {
    double f1, f2, f3;
};
const vowel vowelU{300, 870, 2240}, vowelO{450, 800, 2830}, vowelA{730, 1090, 2440}, vowelM{250, 700, 2000};

struct callShape {
    double seconds;
    vowel from, to;
    double growl;                 // share of the subharmonic that roughens the voice
    double vibrato;               // semitones
    double (*pitch)(double u);    // fundamental in Hz over the call, u in 0..1
    double (*loudness)(double u); // 0..1 over the call
};

double swell(double u)
{
    return smoothStep(u / 0.12) * (1.0 - smoothStep((u - 0.7) / 0.3));
}

double risingPitch(double u)
{
    return 52.0 * std::pow(82.4 / 52.0, smoothStep(u / 0.8));
}
double fallingPitch(double u)
{
    return 73.4 * std::pow(49.0 / 73.4, smoothStep((u - 0.1) / 0.8));
}
double hornPitch(double u)
{
    return 82.4 * std::pow(123.5 / 82.4, smoothStep((u - 0.38) / 0.08));
}
double hornLoudness(double u)
{
    return smoothStep(u / 0.08) *
           (1.0 - 0.35 * smoothStep((u - 0.3) / 0.08) * (1.0 - smoothStep((u - 0.42) / 0.08))) *
           (1.0 - smoothStep((u - 0.75) / 0.25));
}
double pulsePitch(double u)
{
    if (u < 0.3)
        return 69.3;
    if (u < 0.58)
        return 61.7;
    return 46.2 + 3.0 * (1.0 - smoothStep((u - 0.6) / 0.3));
}
double pulseLoudness(double u)
{
    auto bump = [](double u, double a, double b) {
        return smoothStep((u - a) / 0.05) * (1.0 - smoothStep((u - b) / 0.08));
    };
    return 0.8 * bump(u, 0.0, 0.2) + 0.85 * bump(u, 0.3, 0.48) + bump(u, 0.58, 0.85);
}

} // namespace

std::vector<float> bossSound(int pattern)
{
    static const callShape calls[4] = {
        {1.5, vowelU, vowelA, 0.15, 0.25, risingPitch, swell},
        {1.5, vowelA, vowelO, 0.6, 0.1, fallingPitch, swell},
        {1.7, vowelO, vowelA, 0.05, 0.2, hornPitch, hornLoudness},
        {1.7, vowelU, vowelM, 0.35, 0.0, pulsePitch, pulseLoudness},
    };
    const callShape& call = calls[std::clamp(pattern, 0, 3)];
    const size_t n = frames(call.seconds + 0.6);
    noiseSource rng(0x7EE0 + uint64_t(pattern));
    std::vector<float> out(n, 0.0f);
    svf f1, f2, f3, creak, grain;
    creak.tune(180.0, 0.7);
    // The trunk's ring, struck by every tick of the creak.
    grain.tune(430.0 + 60.0 * pattern, 7.0);
    double ph = 0.0, sub = 0.0, jitter = 0.0, creakPhase = 0.0;
    // A tree's voice: a huge throat, so every formant sits lower than a man's.
    const double body = 0.78;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double u = std::min(1.0, t / call.seconds);
        jitter += 0.002 * (rng.bipolar() - jitter * 0.5);
        double semis = call.vibrato * std::sin(twoPi * 4.3 * t);
        double f = call.pitch(u) * std::pow(2.0, semis / 12.0) * (1.0 + jitter);
        double dt = f / sampleRate;
        double source = blepSaw(ph, dt) + call.growl * blepSaw(sub, dt * 0.5);
        ph += dt;
        sub += dt * 0.5;
        if (i % 16 == 0) {
            double m = smoothStep(u);
            f1.tune(body * (call.from.f1 + (call.to.f1 - call.from.f1) * m), 6.0);
            f2.tune(body * (call.from.f2 + (call.to.f2 - call.from.f2) * m), 8.0);
            f3.tune(body * (call.from.f3 + (call.to.f3 - call.from.f3) * m), 10.0);
        }
        // Breath through the formants makes it a throat rather than a buzzer.
        double air = 0.35 * rng.bipolar();
        double voice =
            f1.band(source + air) + 0.6 * f2.band(source + air) + 0.3 * f3.band(source + air) + 0.05 * source;
        // Wood under strain: stick-slip ticks at a wandering rate, under the voice.
        creakPhase += (16.0 + 10.0 * std::sin(twoPi * 0.6 * t + pattern)) / sampleRate;
        double tick = 0.0;
        if (creakPhase >= 1.0) {
            creakPhase -= 1.0;
            tick = 30.0 * (0.4 + 0.6 * rng.uniform());
        }
        double amp = t < call.seconds ? call.loudness(u) : 0.0;
        double strain = t < call.seconds ? smoothStep(t / 0.05) * (1.0 - smoothStep((u - 0.75) / 0.25)) : 0.0;
        double wood = creak.low(rng.bipolar()) * 1.5 * amp + grain.band(tick) * (0.3 + 0.7 * amp) * strain;
        out[i] = float(voice * amp + wood);
    }
    addRoom(out, 0.85, 0.4, 0.9f);
    fadeOut(out, 0.25);
    normalise(out, -2.0);
    return out;
}

std::vector<float> startSound()
{
    // Beeps come as close as five frames apart (166 ms): this one is over in 80.
    const size_t n = frames(0.08);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double env = smoothStep(t / 0.006) * (1.0 - smoothStep((t - 0.045) / 0.035));
        double x = sineTurns(1046.5 * t) + 0.25 * sineTurns(2093.0 * t) + 0.08 * sineTurns(3139.5 * t);
        out[i] = float(x * env);
    }
    normalise(out, -4.0);
    return out;
}
