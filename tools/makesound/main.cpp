// makesound: synthesises every sound effect and music track of the game into
// a snd/ folder. The effects are recipes in effects.cpp; the music is played
// from the text scores in data/music/ by the instruments of instruments.cpp.
//
//   makesound SCORE_DIR OUT_DIR
//
// Output is the same at every run. Pieces are made in parallel threads.

#include "audioFile.h"
#include "dsp.h"
#include "effects.h"
#include "score.h"
#include "song.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace {

// Reverb tails decay into denormal numbers, which are very slow on x86.
void flushDenormals()
{
#if defined(__x86_64__) || defined(__SSE2__)
    _mm_setcsr(_mm_getcsr() | 0x8040);
#endif
}

std::mutex reportLock;
std::atomic<bool> failed{false};

// gain: what levelling applied (1 for effects); seconds: time taken.
void report(const std::string& file, const std::vector<float>& s, unsigned channels, double gain,
            double seconds)
{
    std::lock_guard<std::mutex> lock(reportLock);
    std::printf("%-22s %7.2f s  peak %6.2f dBFS  rms %6.2f dBFS  gain %+6.2f dB  %5.2f s\n", file.c_str(),
                double(s.size()) / channels / sampleRate, gainToDb(peakOf(s)), gainToDb(rmsOf(s)),
                gainToDb(gain), seconds);
}

void fail(const std::string& message)
{
    std::lock_guard<std::mutex> lock(reportLock);
    std::fprintf(stderr, "makesound: %s\n", message.c_str());
    failed = true;
}

void writeEffect(const std::string& outDir, const std::string& file, const std::vector<float>& s)
{
    if (!writeOgg(outDir + "/" + file, s, 1))
        fail("cannot write " + outDir + "/" + file);
    report(file, s, 1, 1.0, 0.0);
}

void makeEffects(const std::string& outDir)
{
    writeEffect(outDir, "electricity.ogg", electricitySound());
    writeEffect(outDir, "explosion.ogg", explosionSound());
    writeEffect(outDir, "arrowLauncher.ogg", arrowLauncherSound());
    for (int p = 0; p < 4; ++p)
        writeEffect(outDir, "bossSound" + std::to_string(p + 1) + ".ogg", bossSound(p));
    writeEffect(outDir, "start.ogg", startSound());
    const std::pair<const char*, std::vector<float> (*)()> newer[] = {
        {"jump.ogg", jumpSound},         {"land.ogg", landSound},
        {"push.ogg", pushSound},         {"hurt.ogg", hurtSound},
        {"death.ogg", deathSound},       {"cloner.ogg", clonerSound},
        {"switch.ogg", switchSound},     {"teleport.ogg", teleportSound},
        {"button.ogg", buttonSound},     {"buttonLast.ogg", buttonLastSound},
        {"plateDown.ogg", plateDownSound}, {"plateUp.ogg", plateUpSound},
        {"spikes.ogg", spikesSound},     {"melt.ogg", meltSound},
        {"shake.ogg", shakeSound},       {"blockLand.ogg", blockLandSound},
        {"finish.ogg", finishSound},     {"uiMove.ogg", uiMoveSound},
        {"uiChoose.ogg", uiChooseSound}, {"uiBack.ogg", uiBackSound},
        {"page.ogg", pageSound},
    };
    for (const auto& [file, make] : newer)
        writeEffect(outDir, file, make());
}

// Every music track sits at the same RMS level; the ceiling leaves room for
// the peaks that lossy coding adds (up to 1.5 dB on plucks and drum hits).
constexpr double musicRmsDb = -19.0;
constexpr double musicCeilingDb = -3.0;

void makeMusic(const std::string& scoreDir, const std::string& outDir, const std::string& name)
{
    auto begin = std::chrono::steady_clock::now();
    score piece;
    std::string error;
    if (!readScore(scoreDir + "/" + name + ".txt", piece, error))
        return fail(error);
    std::vector<float> stereo;
    if (!renderScore(piece, stereo, error))
        return fail(name + ": " + error);
    for (float v : stereo)
        if (!std::isfinite(v))
            return fail(name + ": the score drives an instrument out of range (samples not finite)");
    double gain = levelTo(stereo, musicRmsDb, musicCeilingDb);
    if (!writeOgg(outDir + "/" + name + ".ogg", stereo, 2))
        return fail("cannot write " + name + ".ogg");
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    report(name + ".ogg", stereo, 2, gain, took.count());
}

} // namespace

int main(int argc, char** argv)
{
    // Both arguments are folders; an option here is a mistake, not a folder name.
    if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') {
        std::fprintf(stderr, "usage: makesound SCORE_DIR OUT_DIR\n");
        return 2;
    }
    const std::string scoreDir = argv[1], outDir = argv[2];
    auto begin = std::chrono::steady_clock::now();
    // Longest first, so two cores finish together.
    std::vector<std::function<void()>> jobs = {
        [&] { makeMusic(scoreDir, outDir, "intro"); },
        [&] { makeMusic(scoreDir, outDir, "backgroundMusic"); },
        [&] { makeMusic(scoreDir, outDir, "end"); },
        [&] { makeMusic(scoreDir, outDir, "actionMusic"); },
        [&] { makeEffects(outDir); },
    };
    std::atomic<size_t> next{0};
    unsigned workers = std::max(1u, std::min(std::thread::hardware_concurrency(), unsigned(jobs.size())));
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            flushDenormals();
            for (size_t j = next++; j < jobs.size(); j = next++)
                jobs[j]();
        });
    for (std::thread& t : pool)
        t.join();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    std::printf("makesound: %s in %.2f s on %u threads\n", failed ? "FAILED" : "done", took.count(), workers);
    return failed ? 1 : 0;
}
