// Feeds arbitrary bytes to the level loader as a level file, then runs a few
// frames of the level, headless: nothing may crash, hang or read out of bounds.
// The level checker reads the same bytes, and must say at most its bounded
// number of lines about them.

#include "content/levelCheck.h"
#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "rendering/textPanel.h"
#include "shell/panelPager.h"
#include "simulation/textPanelHook.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool ready = false;
    if (!ready) {
        screen.useHeadless();
        openGameWindow(sf::Style::Close);
        // Text panels wait for the player: page them through as the
        // headless runner does.
        static panelPager pager;
        setTextPanelShower(showTextPanel);
        ready = true;
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    if (findingLines("fuzz", checkLevelText(text).findings).size() > maxFindingLines + 1)
        std::abort();
    level l;
    l.loadFromText(text);
    for (int frame = 0; frame < 3; ++frame) {
        l.step();
        l.draw();
    }
    return 0;
}
