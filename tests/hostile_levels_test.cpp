// Hostile levels: huge, negative and zero sizes, heroes inside walls, hundreds
// of heroes and devices, beams between mirrors that meet, traps firing every
// frame, junk bytes, absurd numbers. Each plays 10,000 frames headless, stepped
// and drawn, restarted as the game restarts it; nothing may crash, hang or
// trip a sanitizer. Their frame rates are measured in bench/hostile_bench.

#include "content/niveau.h"
#include "rendering/textPanel.h"
#include "shell/panelPager.h"
#include "simulation/textPanelHook.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> hostileLevels()
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(fixture("hostile").c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class hostileLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(hostileLevel, Plays10000FramesWithoutHarm)
{
    useHeadlessScreen();
    panelPager pager;
    setTextPanelShower(showTextPanel);
    const std::string path = fixture("hostile/" + GetParam());
    // Hundreds of devices share the level's voices: the sound library never
    // runs out of them.
    std::ostringstream said;
    std::streambuf* before = sf::err().rdbuf(said.rdbuf());
    auto l = std::make_unique<level>();
    l->loadFromFile(path);
    int attempts = 1;
    for (int frame = 0; frame < 10000; ++frame) {
        l->step();
        l->draw();
        // As the game does: a finished or failed level starts again.
        if (l->finished || l->restart) {
            l = std::make_unique<level>();
            l->loadFromFile(path);
            ++attempts;
        }
    }
    sf::err().rdbuf(before);
    EXPECT_EQ(said.str().find("OpenAL"), std::string::npos) << said.str().substr(0, 400);
    // Traps and beams keep bounded numbers of arrows and sparks.
    EXPECT_LE(l->arrows.size(), 20000u);
    EXPECT_LE(l->particules.size(), 200000u);
    RecordProperty("attempts", attempts);
}

INSTANTIATE_TEST_SUITE_P(all, hostileLevel, ::testing::ValuesIn(hostileLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(HostileLevels, AtLeastFifteen)
{
    EXPECT_GE(hostileLevels().size(), 15u);
}

} // namespace
