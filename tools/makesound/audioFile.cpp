#include "audioFile.h"

#include "dsp.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex openLock;

// A stable number from the file's name.
unsigned nameSeed(const std::string& path)
{
    unsigned h = 2166136261u;
    for (char c : path.substr(path.find_last_of('/') + 1))
        h = (h ^ unsigned(static_cast<unsigned char>(c))) * 16777619u;
    return h;
}

// Above the knee, peaks bend smoothly towards the ceiling and never reach it;
// below it nothing changes. It acts sample by sample, so a seamless loop stays
// seamless.
float limit(float x, double knee, double ceiling)
{
    double a = std::fabs(double(x));
    if (a <= knee)
        return x;
    double room = ceiling - knee;
    double y = knee + room * std::tanh((a - knee) / room);
    return float(x < 0.0f ? -y : y);
}

} // namespace

bool writeOgg(const std::string& path, const std::vector<float>& samples, unsigned channels)
{
    sf::OutputSoundFile file;
    {
        // The library numbers each Ogg stream with std::rand(): seeding it per
        // file, one file at a time, keeps the bytes the same at every build
        // whichever thread gets there first.
        std::lock_guard<std::mutex> lock(openLock);
        std::srand(nameSeed(path));
        if (!file.openFromFile(path, sampleRate, channels))
            return false;
    }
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
    const double rms = rmsOf(samples);
    if (rms <= 0.0)
        return 1.0;
    const double knee = dbToGain(ceilingDb - 4.5), ceiling = dbToGain(ceilingDb);
    std::vector<float> out(samples.size());
    // Limiting takes a little energy off the peaks: aim again until the RMS is on target.
    double gain = dbToGain(rmsDb) / rms;
    for (int round = 0;; ++round) {
        for (size_t i = 0; i < samples.size(); ++i)
            out[i] = limit(float(samples[i] * gain), knee, ceiling);
        if (round == 2)
            break;
        gain *= dbToGain(rmsDb) / rmsOf(out);
    }
    samples.swap(out);
    return gain;
}
