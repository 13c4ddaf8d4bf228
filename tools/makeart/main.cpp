// makeart: paints every picture of the game into GAME_DIR/img.
//
//   makeart GAME_DIR [--levels DIR] [--stamp FILE] [--only NAME]
//
// The pictures are painted by code, the same on every run. The only files
// read are the tree levels (from DIR, by default GAME_DIR/lvl): their back
// scenery shows their walls, floors and ledges where the blocks stand.
#include "artTable.h"
#include "terrain.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::puts("usage: makeart GAME_DIR [--levels DIR] [--stamp FILE] [--only SUBSTRING]");
        return argc < 2 ? 1 : 0;
    }
    std::string gameDir = argv[1], stamp, only;
    std::string levelDir = gameDir + "/lvl";
    // A mistyped option must not go unnoticed: the build would paint
    // everything and look as if it had done what was asked.
    for (int i = 2; i < argc; i += 2) {
        std::string* value = nullptr;
        if (std::strcmp(argv[i], "--levels") == 0)
            value = &levelDir;
        else if (std::strcmp(argv[i], "--stamp") == 0)
            value = &stamp;
        else if (std::strcmp(argv[i], "--only") == 0)
            value = &only;
        if (!value) {
            std::fprintf(stderr, "makeart: unknown option '%s'\n", argv[i]);
            return 2;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "makeart: option '%s' needs a value\n", argv[i]);
            return 2;
        }
        *value = argv[i + 1];
    }
    auto start = std::chrono::steady_clock::now();
    const std::vector<artEntry>& table = artTable();
    std::atomic<size_t> nextIndex{0};
    std::atomic<int> failures{0};
    auto work = [&]() {
        for (size_t i = nextIndex++; i < table.size(); i = nextIndex++) {
            const artEntry& e = table[i];
            if (!only.empty() && std::string(e.path).find(only) == std::string::npos)
                continue;
            canvas c(e.width, e.height);
            e.paint(c);
            if (e.level) {
                levelTerrain terrain;
                std::string error;
                if (!readLevelTerrain(levelDir + "/" + e.level, e.decorType, terrain, error)) {
                    std::fprintf(stderr, "makeart: %s: %s\n", e.path, error.c_str());
                    ++failures;
                    continue;
                }
                paintTerrain(c, terrain, 5000u + unsigned(i), e.terrainGlow);
            }
            std::string out = gameDir + "/" + e.path;
            if (!c.toImage().saveToFile(out)) {
                std::fprintf(stderr, "makeart: cannot write %s\n", out.c_str());
                ++failures;
            }
        }
    };
    unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (std::thread& t : pool)
        t.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("makeart: %zu pictures in %.2f s (%u threads)\n", table.size(), seconds, threads);
    if (failures > 0)
        return 1;
    if (!stamp.empty())
        std::ofstream(stamp) << "pictures painted\n";
    return 0;
}
