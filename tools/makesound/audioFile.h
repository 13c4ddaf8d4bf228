#pragma once
// Writing finished sounds as OGG Vorbis files.

#include <string>
#include <vector>

// samples: interleaved, nominally within -1..1. Returns false if the file
// cannot be written.
bool writeOgg(const std::string& path, const std::vector<float>& samples, unsigned channels);

// Scales a piece to a target RMS level and rounds off the few peaks that would
// go near the ceiling, which they never reach. Both in dBFS; returns the gain.
double levelTo(std::vector<float>& samples, double rmsDb, double ceilingDb);
