#pragma once
// Renders a score to interleaved stereo samples at the synthesiser's rate.

#include "score.h"

#include <string>
#include <vector>

// A looping piece comes out exactly one loop long, with the ring-out of its
// last bars (reverb, echoes, held notes) added onto its first ones, so that it
// joins itself without a seam. Returns false on an unknown instrument kind.
bool renderScore(const score& piece, std::vector<float>& stereo, std::string& error);
