#pragma once
// A plate-like room after the classic Schroeder/Moorer design (eight damped
// combs and four allpasses per side): a mono send in, a stereo return out.

#include <vector>

class reverb {
public:
    // room 0..1 (decay length), damp 0..1 (how fast the highs die).
    reverb(double room, double damp);
    // Adds the return of the whole send buffer into left and right.
    void process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right,
                 float wet);

private:
    struct comb {
        std::vector<float> line;
        int pos = 0;
        float store = 0.0f;
    };
    struct allpass {
        std::vector<float> line;
        int pos = 0;
    };
    std::vector<comb> combs[2];
    std::vector<allpass> allpasses[2];
    float feedback, damping;
};
