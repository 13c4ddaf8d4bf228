/*
 * Turns one note event into mono samples by picking a synthesis routine by name and running it
 * over a per-note context. renderNote looks the instrument's kind up in a static table, fills the
 * context with frequency, loudness and held time, and calls the matching routine. Each routine
 * replaces the output buffer with one sized for its own ring or release time, then fills it sample
 * by sample from oscillators or noise, filters and envelopes. Oscillator phases are counted in
 * turns, so a step is frequency divided by sampleRate. Routines that use noise or random start
 * phases draw from the caller's generator, so the order of notes and draws affects the result.
 */
#include "instruments.h"

#include "dsp.h"
#include "svf.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Filters are retuned every few samples: tan() per sample would dominate.
constexpr int retune = 16;

// Holds references to the caller's instrument, note and generator, so it must not outlive the
// renderNote call that builds it. It is filled by position there, so reordering these fields means
// changing that initialiser too.
struct context {
    const instrumentDef& ins;
    const noteEvent& note;
    noiseSource& rng;
    double f;    // frequency in Hz
    double amp;  // loudness from velocity
    double held; // seconds held
    double p(const char* key, double fallback) const { return ins.get(key, fallback); }
};

// The extra sample means a buffer is never empty: zero or negative seconds still give one sample.
size_t samplesFor(double seconds)
{
    return size_t(std::max(0.0, seconds) * sampleRate) + 1;
}

// Gentle vibrato that fades in after the note has settled, in semitones.
double vibrato(double t, double depth, double rate, double delay)
{
    // Leaving early for zero depth lets an instrument switch vibrato off with its parameter.
    if (depth <= 0.0)
        return 0.0;
    // The swing grows over 0.4 s once delay has passed; with a delay of 0.3 it reaches full depth
    // at 0.7 s.
    double fade = smoothStep((t - delay) / 0.4);
    return depth * fade * std::sin(twoPi * rate * t);
}

// Three detuned saws and an optional sub-octave sine go through a low-pass that opens with the
// envelope and drifts slowly. The buffer runs past the held time by the release, so the fade has
// room to finish.
void pad(const context& c, std::vector<float>& out)
{
    const double attack = c.p("attack", 0.8), release = c.p("release", 1.5);
    const double detune = c.p("detune", 9.0), cutoff = c.p("cutoff", 1500.0), sub = c.p("sub", 0.0);
    out.assign(samplesFor(c.held + release), 0.0f);
    // Random start phases keep the three saws from lining up at the note's start, and make
    // repeated notes differ slightly.
    double ph[3] = {c.rng.uniform(), c.rng.uniform(), c.rng.uniform()};
    double sp = 0.0;
    const double cents[3] = {-detune, 0.0, detune};
    double step[3];
    // 1200 cents make an octave, so the default detune of 9 puts the outer saws at about 0.9948
    // and 1.0052 times the note's frequency.
    for (int v = 0; v < 3; ++v)
        step[v] = c.f * std::pow(2.0, cents[v] / 1200.0) / sampleRate;
    svf lp;
    const double lfoRate = 0.13 + 0.1 * c.rng.uniform();
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        double env = adsr(t, c.held, attack, 0.6, 0.85, release);
        // The test is true at i = 0, so the filter is tuned before its first sample. With the
        // default cutoff of 1500 the base value moves from 825 Hz at env 0 to 1500 Hz at env 1,
        // and the slow drift then shifts it by up to 15 percent either way.
        if (i % retune == 0) {
            double slow = 1.0 + 0.15 * std::sin(twoPi * lfoRate * t);
            lp.tune(cutoff * (0.55 + 0.45 * env) * slow, 0.6);
        }
        double x = 0.0;
        for (int v = 0; v < 3; ++v) {
            x += blepSaw(ph[v], step[v]);
            ph[v] += step[v];
        }
        x = x / 3.0 + sub * sineTurns(sp);
        // Half the centre saw's step puts the sine exactly one octave below the note.
        sp += step[1] * 0.5;
        out[i] = float(lp.low(x) * env * c.amp);
    }
}

// Similar to pad, but each saw has its own vibrato rate, so the voices drift against each other
// like separate players instead of wavering as one.
void strings(const context& c, std::vector<float>& out)
{
    const double attack = c.p("attack", 0.25), release = c.p("release", 0.6);
    const double bright = c.p("bright", 4.0);
    out.assign(samplesFor(c.held + release), 0.0f);
    double ph[3] = {c.rng.uniform(), c.rng.uniform(), c.rng.uniform()};
    const double cents[3] = {-7.0, 0.0, 6.0};
    const double rates[3] = {5.1, 5.6, 4.8};
    svf lp;
    // The cutoff follows the pitch but not time, so one tuning is enough. A 440 Hz note with
    // bright 4 gives 2360 Hz; the 9000 Hz cap takes over from 2100 Hz upwards.
    lp.tune(std::min(9000.0, c.f * bright + 600.0), 0.6);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        double env = adsr(t, c.held, attack, 0.8, 0.8, release);
        double x = 0.0;
        for (int v = 0; v < 3; ++v) {
            // Cents become semitones here so that detune and vibrato can be added before the
            // single conversion to a frequency ratio.
            double semis = cents[v] / 100.0 + vibrato(t, 0.12, rates[v], 0.3);
            double dt = c.f * std::pow(2.0, semis / 12.0) / sampleRate;
            x += blepSaw(ph[v], dt);
            ph[v] += dt;
        }
        out[i] = float(lp.low(x / 3.0) * env * c.amp);
    }
}

// A plucked string (Karplus-Strong): a noise burst circulating in a tuned,
// slightly lossy delay line.
void pluck(const context& c, std::vector<float>& out)
{
    const double decay = c.p("decay", 2.0), release = c.p("release", 0.25), bright = c.p("bright", 0.6);
    // The note ends at the earlier of release and natural decay, so a long held note does not keep
    // rendering a string that has died away.
    const double ring = std::min(c.held + release, decay * 1.3);
    out.assign(samplesFor(ring), 0.0f);
    double period = sampleRate / c.f;
    // The loop's delay has three parts: the whole-sample line, half a sample from the two-point
    // average, and frac from the all-pass. For a period of 100.3 samples, length is 99 and frac is
    // 0.8, and 99 + 0.5 + 0.8 gives 100.3 back. Subtracting 0.6 rather than 0.5 keeps frac at 0.1
    // or more whenever length is not clamped.
    int length = int(std::floor(period - 0.6));
    // The line must have at least one element for the mean's division and the index wrap below.
    if (length < 2)
        length = 2;
    double frac = period - 0.5 - length;
    double a = (1.0 - frac) / (1.0 + frac);
    // The string passes round the loop f times a second, so this per-pass gain multiplies up to
    // 0.001, or -60 dB, after decay seconds. At 100 Hz with a decay of 2 that is 200 passes at
    // about 0.966 each. The averaging filter takes away more, mainly from the high partials.
    double loss = std::pow(0.001, 1.0 / (c.f * decay));
    std::vector<float> line(static_cast<size_t>(length));
    double lowState = 0.0;
    const double smooth = 1.0 - bright;
    for (float& s : line) {
        // A one-pole low-pass shapes the burst: bright 1 leaves the noise as it is, 0.6 mixes 0.6
        // of the new value with 0.4 of the old, and 0 gives silence.
        lowState = lowState * smooth + c.rng.bipolar() * (1.0 - smooth);
        s = float(lowState);
    }
    // Remove the burst's offset so the string rings around zero.
    double mean = 0.0;
    for (float s : line)
        mean += s;
    mean /= double(line.size());
    for (float& s : line)
        s = float(s - mean);
    size_t pos = 0;
    double prev = 0.0, apIn = 0.0, apOut = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        // The old value is read before the filtered one overwrites the same slot, which makes the
        // delay exactly one trip round the line.
        double y = line[pos];
        double avg = 0.5 * (y + prev) * loss;
        prev = y;
        // First-order all-pass: it delays by a fraction of a sample without changing the level,
        // which tunes the string between whole-sample lengths. apIn and apOut carry the previous
        // input and output, so they are updated only after this line.
        double ap = a * avg + apIn - a * apOut;
        apIn = avg;
        apOut = ap;
        line[pos] = float(ap);
        pos = (pos + 1) % line.size();
        double env = t < c.held ? 1.0 : 1.0 - smoothStep((t - c.held) / release);
        double fadeIn = std::min(1.0, t / 0.002);
        // Closes the last 50 ms to zero even when the decay limit ends the buffer before the
        // release has finished.
        double tail = 1.0 - smoothStep((t - (ring - 0.05)) / 0.05);
        out[i] = float(y * env * fadeIn * tail * c.amp * 2.5);
    }
}

// Two-operator FM: a soft electric piano tone with a short bright tine.
void keys(const context& c, std::vector<float>& out)
{
    // Higher notes die sooner: an octave above 261.6 Hz the decay is multiplied by 0.5^0.3, about
    // 0.81, so 1.6 s becomes 1.3 s.
    const double decay = c.p("decay", 1.6) * std::pow(261.6 / c.f, 0.3);
    const double release = c.p("release", 0.3), bright = c.p("bright", 1.0);
    const double ring = std::min(c.held + release, decay * 5.0);
    out.assign(samplesFor(ring), 0.0f);
    double pc = 0.0, pm = 0.0, pt = 0.0;
    const double dc = c.f / sampleRate;
    const double vel = c.note.velocity;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        // The modulation index sets the brightness. At full velocity with bright 1 it starts at
        // 1.65 and settles to 0.25, so a hard strike begins bright and mellows.
        double index = bright * (0.25 + 1.4 * vel * std::exp(-t / 0.35));
        double tine = 0.12 * vel * std::exp(-t / 0.04) * sineTurns(pt);
        // The index is in radians and the phases are in turns, hence the division by twoPi.
        // Carrier and modulator run at the same frequency, which keeps the sidebands on the note's
        // harmonics.
        double x = sineTurns(pc + index / twoPi * sineTurns(pm)) + tine;
        pc += dc;
        pm += dc;
        pt += dc * 14.0;
        double env = std::min(1.0, t / 0.003) * std::exp(-t / decay);
        if (t > c.held)
            env *= 1.0 - smoothStep((t - c.held) / release);
        double tail = 1.0 - smoothStep((t - (ring - 0.05)) / 0.05);
        out[i] = float(x * env * tail * c.amp);
    }
}

// FM bell or celesta that rings on after the key is let go. An even ratio
// keeps the partials on the note's harmonics (a half-integer one would make
// the ear hear it an octave low); one bar-like partial at 2.76 adds the metal.
void bell(const context& c, std::vector<float>& out)
{
    const double decay = c.p("decay", 2.5), ratio = c.p("ratio", 4.0), bright = c.p("bright", 2.0);
    // Held time can only lengthen the note, never damp it. With the default decay of 2.5 the bell
    // rings for at least 10 s, by when its level is down to about 0.018 and the tail closes the
    // rest.
    const double ring = std::max(c.held, decay * 4.0);
    out.assign(samplesFor(ring), 0.0f);
    double pc = 0.0, pm = 0.0, p2 = 0.0;
    const double dc = c.f / sampleRate;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        // The index falls faster than the loudness, so the strike is rich and the ring becomes
        // nearly pure; the added 0.2 keeps a trace of colour to the end.
        double index = bright * std::exp(-t / (decay * 0.3)) + 0.2;
        double x = sineTurns(pc + index / twoPi * sineTurns(pm)) +
                   0.3 * std::exp(-t / (decay * 0.25)) * sineTurns(p2);
        pc += dc;
        pm += dc * ratio;
        p2 += dc * 2.76;
        double env = std::min(1.0, t / 0.002) * std::exp(-t / decay);
        double tail = 1.0 - smoothStep((t - (ring - 0.1)) / 0.1);
        out[i] = float(x * env * tail * c.amp);
    }
}

// Round sine bass with a little warmth from its upper harmonics.
void bass(const context& c, std::vector<float>& out)
{
    const double release = c.p("release", 0.1), harm = c.p("harm", 0.5), drive = c.p("drive", 1.5);
    const double decay = c.p("decay", 0.5), sustain = c.p("sustain", 0.6);
    out.assign(samplesFor(c.held + release), 0.0f);
    double ph = 0.0;
    const double dt = c.f / sampleRate;
    // Dividing by tanh(drive) offsets much of the level change that drive brings, so it acts
    // mainly on the tone.
    const double norm = std::tanh(drive);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        double env = adsr(t, c.held, 0.008, decay, sustain, release);
        double x = sineTurns(ph) + harm * (0.5 * sineTurns(2.0 * ph) + 0.2 * sineTurns(3.0 * ph));
        ph += dt;
        // The envelope comes after the saturation, so the amount of distortion stays the same
        // while the note fades.
        out[i] = float(std::tanh(drive * x * 0.7) / norm * env * c.amp);
    }
}

// Saw bass through a resonant low-pass that snaps open at each note.
void sawbass(const context& c, std::vector<float>& out)
{
    const double release = c.p("release", 0.06), cutoff = c.p("cutoff", 400.0), envAmount = c.p("env", 4.0);
    out.assign(samplesFor(c.held + release), 0.0f);
    double p1 = c.rng.uniform(), p2 = c.rng.uniform(), ps = 0.0;
    // The second saw is 0.4 percent sharp, so the pair beats slowly: about 0.4 times a second for
    // a 100 Hz note.
    const double d1 = c.f / sampleRate, d2 = d1 * 1.004;
    svf lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        // With the defaults and full velocity the cutoff starts at 2000 Hz and falls towards 400
        // Hz with a 0.12 s time constant. Softer notes open it less.
        if (i % retune == 0)
            lp.tune(cutoff * (1.0 + envAmount * c.note.velocity * std::exp(-t / 0.12)), 1.3);
        double env = adsr(t, c.held, 0.004, 0.25, 0.75, release);
        // The sine bypasses the detune, not the filter, and gives the beating saws a steady
        // fundamental.
        double x = 0.5 * (blepSaw(p1, d1) + blepSaw(p2, d2)) + 0.6 * sineTurns(ps);
        p1 += d1;
        p2 += d2;
        ps += d1;
        out[i] = float(lp.low(x) * env * c.amp);
    }
}

// Breathy flute-like lead.
void lead(const context& c, std::vector<float>& out)
{
    const double attack = c.p("attack", 0.07), release = c.p("release", 0.2);
    const double breath = c.p("breath", 0.06), depth = c.p("vibrato", 0.15);
    out.assign(samplesFor(c.held + release), 0.0f);
    double ph = 0.0;
    svf noiseBand;
    // The breath noise is centred an octave above the note, so it seems to belong to the pitch.
    // The vibrato does not move it.
    noiseBand.tune(c.f * 2.0, 2.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        double env = adsr(t, c.held, attack, 0.4, 0.85, release);
        double semis = vibrato(t, depth, 5.0, 0.25);
        double dt = c.f * std::pow(2.0, semis / 12.0) / sampleRate;
        double x = sineTurns(ph) + 0.28 * sineTurns(2.0 * ph) + 0.1 * sineTurns(3.0 * ph);
        x += breath * 6.0 * noiseBand.band(c.rng.bipolar());
        ph += dt;
        out[i] = float(x * env * c.amp * 0.8);
    }
}

// Brass section: saws with a filter that opens with the attack.
void brass(const context& c, std::vector<float>& out)
{
    const double release = c.p("release", 0.15), bright = c.p("bright", 5.0);
    out.assign(samplesFor(c.held + release), 0.0f);
    double p1 = c.rng.uniform(), p2 = c.rng.uniform();
    svf lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        // This filter envelope rises in 0.07 s against 0.035 s for the loudness, so the brightness
        // arrives just after the note does.
        double fenv = adsr(t, c.held, 0.07, 0.35, 0.55, release);
        // For a 220 Hz note at full velocity with bright 5, the cutoff peaks at 1620 Hz and
        // settles to 1125 Hz at the 0.55 sustain level.
        if (i % retune == 0)
            lp.tune(300.0 + c.f * (1.0 + bright * fenv * c.note.velocity), 0.8);
        double env = adsr(t, c.held, 0.035, 0.3, 0.85, release);
        double semis = vibrato(t, 0.08, 5.2, 0.35);
        double d1 = c.f * std::pow(2.0, (semis - 0.05) / 12.0) / sampleRate;
        double d2 = c.f * std::pow(2.0, (semis + 0.05) / 12.0) / sampleRate;
        double x = 0.5 * (blepSaw(p1, d1) + blepSaw(p2, d2));
        p1 += d1;
        p2 += d2;
        out[i] = float(lp.low(x) * env * c.amp);
    }
}

// Pitch and held time are ignored: the length is fixed at 0.55 s and the sine drops from about 139
// Hz towards 44 Hz. Summing the phase step by step keeps the wave continuous during the drop.
void kick(const context& c, std::vector<float>& out)
{
    out.assign(samplesFor(0.55), 0.0f);
    double ph = 0.0;
    svf lp;
    lp.tune(3000.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        double f = 44.0 + 95.0 * std::exp(-t / 0.035);
        ph += f / sampleRate;
        double body = sineTurns(ph) * std::exp(-t / 0.3);
        double click = lp.low(c.rng.bipolar()) * std::exp(-t / 0.004) * 0.4;
        // A 0.8 ms ramp in and a 50 ms fade out bring both ends to zero. They are applied after
        // tanh, so they do not alter the saturation.
        double edges = std::min(1.0, t / 0.0008) * (1.0 - smoothStep((t - 0.5) / 0.05));
        out[i] = float(std::tanh(1.4 * (body + click)) * edges * c.amp);
    }
}

// A short sine falling from 220 to 180 Hz gives the body, and noise filtered to roughly 1500 to
// 6000 Hz gives the rattle. Only the noise follows the decay parameter, and the fixed 0.4 s length
// cuts off a long one.
void snare(const context& c, std::vector<float>& out)
{
    const double decay = c.p("decay", 0.13);
    out.assign(samplesFor(0.4), 0.0f);
    double ph = 0.0;
    svf hp, lp;
    hp.tune(1500.0, 0.7);
    lp.tune(6000.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        double tone = sineTurns(ph) * std::exp(-t / 0.06) * 0.55;
        ph += (180.0 + 40.0 * std::exp(-t / 0.02)) / sampleRate;
        double noise = lp.low(hp.high(c.rng.bipolar())) * std::exp(-t / decay);
        double tail = 1.0 - smoothStep((t - 0.35) / 0.05);
        // Saturation rounds the crack's first peaks: more body, less peak.
        double x = std::tanh(1.8 * (tone + noise)) / std::tanh(1.8);
        out[i] = float(x * std::min(1.0, t / 0.0008) * tail * c.amp);
    }
}

// The decay parameter also sets the length: seven time constants, or 0.28 s by default, where the
// exponential is below 0.001.
void hat(const context& c, std::vector<float>& out)
{
    const double decay = c.p("decay", 0.04);
    out.assign(samplesFor(decay * 7.0), 0.0f);
    svf hp, bp;
    hp.tune(c.p("tone", 7000.0), 0.7);
    bp.tune(c.p("tone", 7000.0) * 1.4, 1.2);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        double x = hp.high(c.rng.bipolar());
        // The band-pass is fed the high-passed noise and adds a peak at 1.4 times tone, 9800 Hz by
        // default, on top of the plain hiss.
        x = 0.6 * x + 0.6 * bp.band(x);
        double env = std::exp(-t / decay) * std::min(1.0, t / 0.0005) * (1.0 - smoothStep(t / (decay * 7.0)));
        out[i] = float(x * env * c.amp);
    }
}

// The 15 ms rise makes a soft swish instead of a click, and the last 20 ms of the fixed 0.12 s
// fade to zero.
void shaker(const context& c, std::vector<float>& out)
{
    out.assign(samplesFor(0.12), 0.0f);
    svf bp;
    bp.tune(c.p("tone", 5500.0), 1.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        double env = smoothStep(t / 0.015) * std::exp(-t / 0.035) * (1.0 - smoothStep((t - 0.1) / 0.02));
        out[i] = float(bp.band(c.rng.bipolar()) * env * c.amp * 1.5);
    }
}

// Unlike the kick, this follows the note's pitch: it starts 40 percent sharp and sinks to c.f, so
// a 100 Hz note begins near 140 Hz. The held time has no effect.
void tom(const context& c, std::vector<float>& out)
{
    out.assign(samplesFor(0.7), 0.0f);
    double ph = 0.0;
    svf lp;
    lp.tune(1200.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        ph += c.f * (1.0 + 0.4 * std::exp(-t / 0.06)) / sampleRate;
        double x = sineTurns(ph) * std::exp(-t / 0.25) + 0.2 * lp.low(c.rng.bipolar()) * std::exp(-t / 0.02);
        double tail = 1.0 - smoothStep((t - 0.6) / 0.1);
        out[i] = float(x * std::min(1.0, t / 0.001) * tail * c.amp);
    }
}

// The buffer lasts four decay times, 4.8 s by default. The exponential alone would still be at
// about 0.018 there, so a second fade across the whole length brings it to zero.
void crash(const context& c, std::vector<float>& out)
{
    const double decay = c.p("decay", 1.2);
    out.assign(samplesFor(decay * 4.0), 0.0f);
    svf hp, bp;
    hp.tune(3500.0, 0.7);
    bp.tune(7500.0, 0.9);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        double x = hp.high(c.rng.bipolar());
        x = 0.5 * x + 0.7 * bp.band(x);
        double env = std::min(1.0, t / 0.002) * std::exp(-t / decay) * (1.0 - smoothStep(t / (decay * 4.0)));
        out[i] = float(x * env * c.amp);
    }
}

// Three partials at 1, 1.5 and 1.99 times the pitch fade at different speeds, the highest fastest,
// so the strike soon thins to its fundamental. They share a glide that starts 3 percent sharp, and
// a short burst of low-passed noise stands in for the mallet.
void timpani(const context& c, std::vector<float>& out)
{
    out.assign(samplesFor(2.5), 0.0f);
    double p1 = 0.0, p2 = 0.0, p3 = 0.0;
    svf lp;
    lp.tune(400.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        double f = c.f * (1.0 + 0.03 * std::exp(-t / 0.1));
        p1 += f / sampleRate;
        p2 += f * 1.5 / sampleRate;
        p3 += f * 1.99 / sampleRate;
        double x = sineTurns(p1) * std::exp(-t / 0.7) + 0.35 * sineTurns(p2) * std::exp(-t / 0.35) +
                   0.2 * sineTurns(p3) * std::exp(-t / 0.25);
        x += 0.5 * lp.low(c.rng.bipolar()) * std::exp(-t / 0.03);
        double tail = 1.0 - smoothStep((t - 2.3) / 0.2);
        out[i] = float(x * std::min(1.0, t / 0.002) * tail * c.amp);
    }
}

// Noise swelling upwards into the next section.
void riser(const context& c, std::vector<float>& out)
{
    out.assign(samplesFor(c.held + 0.1), 0.0f);
    svf bp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        // Progress through the held time drives both pitch and loudness, so the swell peaks
        // exactly when the note ends, followed by a 0.1 s fade.
        double u = std::min(1.0, t / c.held);
        // The centre rises by equal ratios, which sounds even to the ear: 300 Hz at the start,
        // about 1342 Hz halfway and 6000 Hz at the end.
        if (i % retune == 0)
            bp.tune(300.0 * std::pow(20.0, u), 1.5);
        double env = smoothStep(u) * (1.0 - smoothStep((t - c.held) / 0.1));
        out[i] = float(bp.band(c.rng.bipolar()) * env * c.amp * 1.5);
    }
}

using recipe = void (*)(const context&, std::vector<float>&);
// The keys are the kind names an instrument definition may use; a new routine can be reached only
// once it is listed here.
const std::map<std::string, recipe>& recipes()
{
    // Built on the first call and kept for the rest of the run, so rendering many notes does not
    // rebuild it.
    static const std::map<std::string, recipe> table = {
        {"pad", pad},         {"strings", strings}, {"pluck", pluck},   {"keys", keys},   {"bell", bell},
        {"bass", bass},       {"sawbass", sawbass}, {"lead", lead},     {"brass", brass}, {"kick", kick},
        {"snare", snare},     {"hat", hat},         {"shaker", shaker}, {"tom", tom},     {"crash", crash},
        {"timpani", timpani}, {"riser", riser},
    };
    return table;
}

} // namespace

// Returns false for an unknown kind, leaving out and the generator untouched. On success the
// previous contents of out are replaced, not mixed with, so a caller that layers notes must add
// them up itself.
bool renderNote(const instrumentDef& ins, const noteEvent& note, noiseSource& rng, std::vector<float>& out)
{
    auto it = recipes().find(ins.kind);
    if (it == recipes().end())
        return false;
    // The 1.4 power makes soft notes softer than a straight scale would: velocity 0.5 gives an
    // amplitude of about 0.38, while 0 and 1 stay as they are.
    context c{ins, note, rng, midiToHz(note.pitch), std::pow(note.velocity, 1.4), note.length};
    it->second(c, out);
    return true;
}
