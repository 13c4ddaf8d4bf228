#include "audioFile.h"

#include "dsp.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

bool writeOgg(const std::string& path, const std::vector<float>& samples, unsigned channels)
{
    sf::OutputSoundFile file;
    if (!file.openFromFile(path, sampleRate, channels))
        return false;
    std::vector<sf::Int16> block;
    const size_t chunk = 65536 * channels;
    for (size_t from = 0; from < samples.size(); from += chunk) {
        size_t to = std::min(samples.size(), from + chunk);
        block.resize(to - from);
        for (size_t i = from; i < to; ++i) {
            double v = std::clamp(double(samples[i]), -1.0, 1.0) * 32767.0;
            block[i - from] = sf::Int16(std::lround(v));
        }
        file.write(block.data(), block.size());
    }
    return true;
}

double levelTo(std::vector<float>& samples, double rmsDb, double ceilingDb)
{
    double rms = rmsOf(samples), peak = peakOf(samples);
    if (rms <= 0.0 || peak <= 0.0)
        return 1.0;
    double gain = std::min(dbToGain(rmsDb) / rms, dbToGain(ceilingDb) / peak);
    for (float& v : samples)
        v = float(v * gain);
    return gain;
}
