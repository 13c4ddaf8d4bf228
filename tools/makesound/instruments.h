#pragma once
// The instrument recipes: each renders one note, mono, from its start until
// its sound has died away.

#include "noiseSource.h"
#include "score.h"

#include <vector>

// Writes the note's samples into out (resized to the note's full ring-out).
// Returns false for an unknown kind of instrument.
bool renderNote(const instrumentDef& ins, const noteEvent& note, noiseSource& rng, std::vector<float>& out);
