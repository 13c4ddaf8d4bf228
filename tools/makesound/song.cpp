/*
 * Mixes a score down to interleaved stereo floats. Each note is rendered to mono, then added with
 * its gains to a left and right mix and to two mono sends. The delay send runs first, because its
 * echoes also feed the reverb send; the reverb then adds its output to the same mix. Last, a
 * looping piece has its tail folded onto its start, while any other piece is faded out.
 */
#include "song.h"

#include "dsp.h"
#include "instruments.h"
#include "noiseSource.h"
#include "reverb.h"

#include <algorithm>
#include <cmath>

namespace {

// Stereo echo whose repeats alternate between the sides, darker each time.
void pingPong(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right,
              std::vector<float>& reverbSend, double seconds, double feedback, double wet)
{
    // At least one slot, since pos is taken modulo the length.
    const size_t length = std::max<size_t>(1, size_t(seconds * sampleRate));
    std::vector<float> lineL(length, 0.0f), lineR(length, 0.0f);
    size_t pos = 0;
    double toneL = 0.0, toneR = 0.0;
    for (size_t i = 0; i < send.size(); ++i) {
        // Read before the slot is overwritten: it holds what went in one delay time ago.
        float outL = lineL[pos], outR = lineR[pos];
        // Each side is fed from the other through a one-pole low-pass. The send enters only the
        // left line, so a click sounds left after one delay, right after two, left again after
        // three.
        toneL += 0.35 * (outR * feedback - toneL);
        toneR += 0.35 * (outL * feedback - toneR);
        lineL[pos] = float(send[i] + toneL);
        lineR[pos] = float(toneR);
        pos = (pos + 1) % length;
        left[i] += float(outL * wet);
        right[i] += float(outR * wet);
        reverbSend[i] += float((outL + outR) * wet * 0.3);
    }
}

} // namespace

bool renderScore(const score& piece, std::vector<float>& stereo, std::string& error)
{
    const size_t loopFrames = size_t(std::llround(piece.length * sampleRate));
    const size_t frames = loopFrames + size_t(piece.tail * sampleRate);
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f), reverbSend(frames, 0.0f),
        delaySend(frames, 0.0f);
    std::vector<float> note;
    for (size_t n = 0; n < piece.instruments.size(); ++n) {
        const instrumentDef& ins = piece.instruments[n];
        noiseSource rng(0x5EED0000u + n * 7919u);
        const double volume = ins.get("vol", 0.5), pan = ins.get("pan", 0.0), spread = ins.get("spread", 0.0);
        const double toReverb = ins.get("reverb", 0.2), toDelay = ins.get("delay", 0.0);
        const double human = ins.get("human", 4.0) / 1000.0, jitter = ins.get("vjit", 0.06);
        // A copy, so the shifts never reach the score. A note at 0 keeps its start exactly.
        for (noteEvent e : ins.notes) {
            // A player is never exactly on the grid: tiny shifts in time and weight.
            e.start = std::max(0.0, e.start + human * rng.bipolar() * (e.start > 0.0 ? 1.0 : 0.0));
            e.velocity = std::clamp(e.velocity * (1.0 + jitter * rng.bipolar()), 0.05, 1.0);
            if (!renderNote(ins, e, rng, note)) {
                error = "unknown instrument kind '" + ins.kind + "'";
                return false;
            }
            double p = std::clamp(pan + spread * std::sin(e.pitch * 2.39996), -1.0, 1.0);
            // Maps -1..1 to a quarter circle, so the summed power stays the same wherever the note
            // sits. In the centre both gains equal volume; hard left gives 1.41 times volume and
            // 0.
            double angle = (p + 1.0) * pi / 4.0;
            float gl = float(volume * std::cos(angle) * std::sqrt(2.0));
            float gr = float(volume * std::sin(angle) * std::sqrt(2.0));
            float gRev = float(volume * toReverb), gDel = float(volume * toDelay);
            size_t at = size_t(e.start * sampleRate);
            // In a loop a note still ringing at the end goes on over the start,
            // where the next round would have it; otherwise the tail is cut.
            size_t count = piece.loop ? note.size() : std::min(note.size(), frames > at ? frames - at : 0);
            for (size_t i = 0; i < count; ++i) {
                size_t k = at + i;
                // With a loop of 1000 frames, sample 250 of a note starting at 900 lands on 150.
                // Only echoes and reverb are thus left in the tail.
                if (piece.loop && k >= loopFrames)
                    k %= loopFrames;
                float s = note[i];
                left[k] += s * gl;
                right[k] += s * gr;
                reverbSend[k] += s * gRev;
                delaySend[k] += s * gDel;
            }
        }
    }
    pingPong(delaySend, left, right, reverbSend, piece.get("delayTime", 0.5),
             piece.get("delayFeedback", 0.35), piece.get("delayWet", 0.5));
    reverb room(piece.get("reverbRoom", 0.8), piece.get("reverbDamp", 0.5));
    room.process(reverbSend, left, right, float(piece.get("reverbWet", 1.0)));

    size_t outFrames = frames;
    if (piece.loop) {
        // The echoes and reverb of the last bars sound over the first ones
        // when the piece repeats.
        for (size_t i = loopFrames; i < frames && loopFrames > 0; ++i) {
            // Sources lie past the loop and targets inside it, so nothing is folded twice, even
            // when the tail outlasts the loop.
            left[i % loopFrames] += left[i];
            right[i % loopFrames] += right[i];
        }
        outFrames = loopFrames;
    } else {
        // The last half second fades to silence.
        const size_t fade = std::min(frames, size_t(0.5 * sampleRate));
        for (size_t i = 0; i < fade; ++i) {
            // i + 1 makes the ratio reach exactly 1 on the last frame.
            float g = float(1.0 - smoothStep(double(i + 1) / double(fade)));
            left[frames - fade + i] *= g;
            right[frames - fade + i] *= g;
        }
    }
    // The caller's buffer is first touched here, so a failed render leaves it as it was.
    stereo.assign(outFrames * 2, 0.0f);
    for (size_t i = 0; i < outFrames; ++i) {
        stereo[2 * i] = left[i];
        stereo[2 * i + 1] = right[i];
    }
    return true;
}
