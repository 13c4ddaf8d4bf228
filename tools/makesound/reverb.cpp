/*
 * Runs a mono send through a bank of parallel damped combs, then through allpasses in series, once
 * for each side, and adds the result to what the outputs already hold. Delay lines and positions
 * persist between calls, so a later call carries on the earlier tail.
 */
#include "reverb.h"

#include <cstddef>

namespace {
// Delay lengths at 44.1 kHz spread so that their echoes seldom line up (the
// classic Freeverb tuning); the right side is 23 samples longer, so the two
// sides decorrelate into a wide image.
const int combTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int allpassTuning[4] = {556, 441, 341, 225};
constexpr int stereoSpread = 23;
} // namespace

reverb::reverb(double room, double damp) : feedback(float(0.7 + 0.28 * room)), damping(float(0.4 * damp))
{
    for (int side = 0; side < 2; ++side) {
        for (int t : combTuning) {
            comb c;
            c.line.assign(size_t(t + side * stereoSpread), 0.0f);
            combs[side].push_back(c);
        }
        for (int t : allpassTuning) {
            allpass a;
            a.line.assign(size_t(t + side * stereoSpread), 0.0f);
            allpasses[side].push_back(a);
        }
    }
}

void reverb::process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right,
                     float wet)
{
    std::vector<float>* outs[2] = {&left, &right};
    // Keeps the summed combs in range: at room 1 the feedback is 0.98, so a steady input builds up
    // 50-fold in each of the eight combs, and 8 * 50 * 0.015 gives 6.
    const float inputGain = 0.015f;
    for (int side = 0; side < 2; ++side) {
        std::vector<float>& out = *outs[side];
        for (size_t i = 0; i < send.size() && i < out.size(); ++i) {
            float in = send[i] * inputGain;
            float acc = 0.0f;
            for (comb& c : combs[side]) {
                float y = c.line[size_t(c.pos)];
                // This one-pole lowpass sits inside the feedback loop, so highs lose more at each
                // pass than lows.
                c.store = y * (1.0f - damping) + c.store * damping;
                c.line[size_t(c.pos)] = in + c.store * feedback;
                if (++c.pos >= int(c.line.size()))
                    c.pos = 0;
                acc += y;
            }
            for (allpass& a : allpasses[side]) {
                float b = a.line[size_t(a.pos)];
                a.line[size_t(a.pos)] = acc + b * 0.5f;
                acc = b - acc;
                if (++a.pos >= int(a.line.size()))
                    a.pos = 0;
            }
            out[i] += acc * wet;
        }
    }
}
