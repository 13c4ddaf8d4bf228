// The sound effects and music tracks the build writes into the game folder:
// every file opens, lasts as long as the game needs, does not clip, and the
// looping ones join their end to their start without a click.

#include "platform/ressource.h"

#include <gtest/gtest.h>

#include <SFML/Audio.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

std::string gameFile(const std::string& path)
{
    return std::string(PELLOMIR_GAME_DIR) + "/" + path;
}

// -1 dBFS: the ceiling every file stays under, so no player's output clips.
const double ceiling = 32768.0 * std::pow(10.0, -1.0 / 20.0);

double peakOf(const std::vector<sf::Int16>& s)
{
    double peak = 0.0;
    for (sf::Int16 v : s)
        peak = std::max(peak, std::fabs(double(v)));
    return peak;
}

double rmsDb(const sf::Int16* s, size_t count)
{
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i)
        sum += double(s[i]) * s[i];
    return 10.0 * std::log10(std::max(sum / double(std::max<size_t>(count, 1)), 1e-9) / (32768.0 * 32768.0));
}

// Largest step between neighbouring frames of one channel around the seam
// (the last frames and the first ones) against the step across the seam. A
// loop joins without a click when crossing the seam is no bigger a jump than
// the sound makes anyway right next to it.
struct seam {
    double across = 0.0;
    double nearby = 0.0;
};
seam seamOf(const std::vector<sf::Int16>& s, unsigned channels, unsigned channel, size_t window = 256)
{
    const size_t frames = s.size() / channels;
    auto at = [&](size_t frame) { return double(s[frame * channels + channel]); };
    seam result;
    result.across = std::fabs(at(0) - at(frames - 1));
    for (size_t i = 1; i < window && i + 1 < frames; ++i) {
        result.nearby = std::max(result.nearby, std::fabs(at(i) - at(i - 1)));
        result.nearby = std::max(result.nearby, std::fabs(at(frames - i) - at(frames - i - 1)));
    }
    return result;
}

bool joinsSmoothly(const std::vector<sf::Int16>& s, unsigned channels)
{
    for (unsigned c = 0; c < channels; ++c) {
        seam j = seamOf(s, channels, c);
        // Lossy coding blurs the first and last few samples a little: allow
        // twice the nearby step and a hair more.
        if (j.across > 2.0 * j.nearby + 64.0)
            return false;
    }
    return true;
}

std::vector<sf::Int16> readAll(const std::string& path, unsigned& channels, unsigned& rate)
{
    sf::InputSoundFile file;
    std::vector<sf::Int16> samples;
    if (!file.openFromFile(path))
        return samples;
    channels = file.getChannelCount();
    rate = file.getSampleRate();
    samples.resize(size_t(file.getSampleCount()));
    samples.resize(size_t(file.read(samples.data(), samples.size())));
    return samples;
}

TEST(Sound, SeamCheckTellsAClickFromASmoothJoin)
{
    // One second of a 100 Hz tone loops cleanly; cut 1.3 periods short it jumps.
    auto tone = [](size_t frames) {
        std::vector<sf::Int16> s(frames);
        for (size_t i = 0; i < frames; ++i)
            s[i] = sf::Int16(12000.0 * std::sin(2.0 * 3.14159265358979 * 100.0 * double(i) / 44100.0));
        return s;
    };
    EXPECT_TRUE(joinsSmoothly(tone(44100), 1));
    EXPECT_FALSE(joinsSmoothly(tone(44100 - 573), 1));
}

struct effectDesign {
    const char* path;
    double minSeconds, maxSeconds;
    bool loops;
};

// How long each effect may last, from how the game plays it: the countdown
// beeps come as close as five frames (166 ms) apart; a boss call has to end
// before the next volley's call, at least 71 frames later; launchers fire
// every third frame in a volley and restart their sound. A falling block
// shakes for 12 frames (0.4 s) before it drops; text panel pages turn at
// most every 11 frames; the screens' tick answers every move of the mouse
// over another choice; the finish sound rings on into the next level, past
// the 12 frames of the finish beat. The two loops play while their action
// lasts.
const effectDesign effectDesigns[] = {
    {"snd/electricity.ogg", 1.0, 4.0, true},     {"snd/explosion.ogg", 0.8, 3.0, false},
    {"snd/arrowLauncher.ogg", 0.15, 0.8, false}, {"snd/bossSound1.ogg", 0.8, 2.3, false},
    {"snd/bossSound2.ogg", 0.8, 2.3, false},     {"snd/bossSound3.ogg", 0.8, 2.3, false},
    {"snd/bossSound4.ogg", 0.8, 2.3, false},     {"snd/start.ogg", 0.03, 0.12, false},
    {"snd/jump.ogg", 0.08, 0.4, false},          {"snd/land.ogg", 0.08, 0.4, false},
    {"snd/push.ogg", 0.5, 3.0, true},            {"snd/hurt.ogg", 0.15, 0.5, false},
    {"snd/death.ogg", 0.5, 2.0, false},          {"snd/cloner.ogg", 0.3, 1.5, false},
    {"snd/switch.ogg", 0.05, 0.3, false},        {"snd/teleport.ogg", 0.2, 1.0, false},
    {"snd/button.ogg", 0.05, 0.3, false},        {"snd/buttonLast.ogg", 0.2, 1.0, false},
    {"snd/plateDown.ogg", 0.05, 0.3, false},     {"snd/plateUp.ogg", 0.05, 0.3, false},
    {"snd/spikes.ogg", 0.15, 0.6, false},        {"snd/melt.ogg", 0.5, 3.0, true},
    {"snd/shake.ogg", 0.3, 0.5, false},          {"snd/blockLand.ogg", 0.3, 1.2, false},
    {"snd/finish.ogg", 0.6, 2.5, false},         {"snd/uiMove.ogg", 0.02, 0.12, false},
    {"snd/uiChoose.ogg", 0.08, 0.4, false},      {"snd/uiBack.ogg", 0.08, 0.4, false},
    {"snd/page.ogg", 0.1, 0.37, false},
};

TEST(Sound, EveryEffectOfTheTableOpensAndFitsItsUse)
{
    int count = 0;
    const soundEntry* table = soundTable(count);
    ASSERT_EQ(count, int(std::size(effectDesigns)));
    for (int i = 0; i < count; ++i) {
        const effectDesign& design = effectDesigns[i];
        SCOPED_TRACE(table[i].path);
        ASSERT_STREQ(table[i].path, design.path);
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile(gameFile(table[i].path)));
        ASSERT_GT(buffer.getSampleCount(), 0u);
        double seconds = buffer.getDuration().asSeconds();
        EXPECT_GE(seconds, design.minSeconds);
        EXPECT_LE(seconds, design.maxSeconds);
        std::vector<sf::Int16> samples(buffer.getSamples(), buffer.getSamples() + buffer.getSampleCount());
        EXPECT_LE(peakOf(samples), ceiling);
        EXPECT_GT(rmsDb(samples.data(), samples.size()), -40.0) << "close to silent";
        if (design.loops) {
            EXPECT_TRUE(joinsSmoothly(samples, buffer.getChannelCount()));
        } else {
            // A one-shot sound ends in silence, not cut off mid-wave.
            EXPECT_LT(std::abs(samples.back()), 200);
        }
    }
}

TEST(Sound, TheCountdownBeepIsOverBeforeTheNextOne)
{
    sf::SoundBuffer beep;
    ASSERT_TRUE(beep.loadFromFile(gameFile("snd/start.ogg")));
    EXPECT_LT(beep.getDuration().asSeconds(), 5.0f / 30.0f);
}

// A coarse picture of a sound: energy in eight low bands (where the tree's
// voice and its pitch contour live) at ten moments, in dB.
std::vector<double> fingerprint(const sf::SoundBuffer& b)
{
    const sf::Int16* s = b.getSamples();
    const size_t n = size_t(b.getSampleCount()), window = 4096;
    const double bands[] = {55, 80, 110, 160, 250, 400, 650, 1000};
    const double pi = 3.14159265358979;
    std::vector<double> print;
    if (n < window)
        return print;
    for (int moment = 0; moment < 10; ++moment) {
        size_t from = (n - window) * size_t(moment) / 9;
        for (double centre : bands) {
            double power = 0.0;
            for (double spread : {0.84, 0.92, 1.0, 1.08, 1.16}) {
                double c = 2.0 * std::cos(2.0 * pi * centre * spread / b.getSampleRate()), q1 = 0.0, q2 = 0.0;
                for (size_t i = 0; i < window; ++i) {
                    double hann = 0.5 - 0.5 * std::cos(2.0 * pi * double(i) / window);
                    double q0 = c * q1 - q2 + s[from + i] / 32768.0 * hann;
                    q2 = q1;
                    q1 = q0;
                }
                power += q1 * q1 + q2 * q2 - c * q1 * q2;
            }
            print.push_back(10.0 * std::log10(power + 1e-9));
        }
    }
    return print;
}

TEST(Sound, TheFourBossCallsSoundDifferent)
{
    // Two renderings of one call that differ only in their noise lie about
    // 2.5 dB apart on this measure; the four calls must be clearly further.
    std::vector<std::vector<double>> prints;
    for (int p = 1; p <= 4; ++p) {
        sf::SoundBuffer b;
        ASSERT_TRUE(b.loadFromFile(gameFile("snd/bossSound" + std::to_string(p) + ".ogg")));
        prints.push_back(fingerprint(b));
        ASSERT_FALSE(prints.back().empty());
    }
    for (size_t a = 0; a < prints.size(); ++a)
        for (size_t b = a + 1; b < prints.size(); ++b) {
            double distance = 0.0;
            for (size_t i = 0; i < prints[a].size(); ++i)
                distance += std::fabs(prints[a][i] - prints[b][i]);
            EXPECT_GT(distance / double(prints[a].size()), 4.0) << "calls " << a + 1 << " and " << b + 1;
        }
}

// A coarse picture of any effect: the energy in twelve bands from 100 Hz to
// 8 kHz in each sixth of its length (averaged over short windows, so that two
// stretches of the same noise look alike), in dB below its loudest cell, and
// its length.
struct effectPrint {
    std::vector<double> cells;
    double seconds = 0.0;
};

effectPrint printOf(const sf::SoundBuffer& b)
{
    const sf::Int16* s = b.getSamples();
    const unsigned channels = b.getChannelCount();
    const size_t n = size_t(b.getSampleCount() / channels);
    const double pi = 3.14159265358979, rate = b.getSampleRate();
    const size_t window = 512;
    effectPrint print;
    print.seconds = double(n) / rate;
    for (int part = 0; part < 6; ++part) {
        size_t begin = n * size_t(part) / 6, end = std::max(begin + window, n * size_t(part + 1) / 6);
        for (int band = 0; band < 12; ++band) {
            double power = 0.0;
            for (double spread : {0.9, 1.0, 1.1}) {
                double c = 2.0 * std::cos(2.0 * pi * 100.0 * std::pow(80.0, band / 11.0) * spread / rate);
                for (size_t from = begin; from + window <= end; from += window / 2) {
                    double q1 = 0.0, q2 = 0.0;
                    for (size_t i = 0; i < window; ++i) {
                        double x = from + i < n ? s[(from + i) * channels] / 32768.0 : 0.0;
                        double q0 = c * q1 - q2 + x * (0.5 - 0.5 * std::cos(2.0 * pi * double(i) / window));
                        q2 = q1;
                        q1 = q0;
                    }
                    power += q1 * q1 + q2 * q2 - c * q1 * q2;
                }
            }
            print.cells.push_back(10.0 * std::log10(power / double(std::max<size_t>(end - begin, 1)) + 1e-12));
        }
    }
    double loudest = *std::max_element(print.cells.begin(), print.cells.end());
    for (double& cell : print.cells)
        cell = std::max(cell - loudest, -60.0);
    return print;
}

// How far apart two effects are: the mean difference of their cells, plus
// 10 dB for every doubling of length.
double distanceOf(const effectPrint& a, const effectPrint& b)
{
    double d = 0.0;
    for (size_t i = 0; i < a.cells.size(); ++i)
        d += std::fabs(a.cells[i] - b.cells[i]);
    return d / double(a.cells.size()) + 10.0 * std::fabs(std::log2(a.seconds / b.seconds));
}

TEST(Sound, EveryEffectSoundsDifferentFromEveryOther)
{
    int count = 0;
    const soundEntry* table = soundTable(count);
    std::vector<effectPrint> prints;
    for (int i = 0; i < count; ++i) {
        sf::SoundBuffer b;
        ASSERT_TRUE(b.loadFromFile(gameFile(table[i].path))) << table[i].path;
        prints.push_back(printOf(b));
    }
    // Two renderings of one recipe with its noise drawn afresh lie within 2
    // of each other; the closest two effects of the game are the first two
    // boss calls, about 3 apart.
    for (int a = 0; a < count; ++a)
        for (int b = a + 1; b < count; ++b)
            EXPECT_GT(distanceOf(prints[size_t(a)], prints[size_t(b)]), 2.5) << table[a].path << " and " << table[b].path;
}

TEST(Sound, TheDistinctnessMeasureTellsTwoSoundsApart)
{
    // A tone and the same tone a little louder are one sound; a tone and a
    // tone an octave and a half higher are two.
    auto tone = [](double hz, double gain) {
        std::vector<sf::Int16> s(13230);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = sf::Int16(gain * 12000.0 * std::sin(2.0 * 3.14159265358979 * hz * double(i) / 44100.0) *
                             std::exp(-double(i) / 4000.0));
        sf::SoundBuffer b;
        b.loadFromSamples(s.data(), s.size(), 1, 44100);
        return printOf(b);
    };
    EXPECT_LT(distanceOf(tone(440.0, 1.0), tone(440.0, 0.7)), 0.5);
    EXPECT_GT(distanceOf(tone(440.0, 1.0), tone(1250.0, 1.0)), 6.0);
}

struct trackDesign {
    const char* path;
    double minSeconds;
    bool loops;
};

const trackDesign trackDesigns[] = {
    {"snd/intro.ogg", 120.0, false},
    {"snd/backgroundMusic.ogg", 60.0, true},
    {"snd/actionMusic.ogg", 45.0, true},
    {"snd/end.ogg", 45.0, true},
};

TEST(Sound, EveryMusicTrackStreamsLoopsAndSitsAtTheSameLevel)
{
    std::map<std::string, double> loudness;
    for (const trackDesign& design : trackDesigns) {
        SCOPED_TRACE(design.path);
        sf::Music music;
        ASSERT_TRUE(music.openFromFile(gameFile(design.path)));
        EXPECT_GE(music.getDuration().asSeconds(), design.minSeconds);
        EXPECT_EQ(music.getChannelCount(), 2u);

        unsigned channels = 0, rate = 0;
        std::vector<sf::Int16> samples = readAll(gameFile(design.path), channels, rate);
        ASSERT_FALSE(samples.empty());
        EXPECT_LE(peakOf(samples), ceiling);
        loudness[design.path] = rmsDb(samples.data(), samples.size());
        if (design.loops) {
            EXPECT_TRUE(joinsSmoothly(samples, channels));
            // No gap: the music is playing right up to the seam on both sides.
            const size_t edge = size_t(rate / 10) * channels;
            EXPECT_GT(rmsDb(samples.data(), edge), -45.0) << "silent start";
            EXPECT_GT(rmsDb(samples.data() + samples.size() - edge, edge), -45.0) << "silent end";
        }
    }
    auto [quietest, loudest] = std::minmax_element(
        loudness.begin(), loudness.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(loudest->second - quietest->second, 3.0) << loudest->first << " against " << quietest->first;
}

} // namespace
