// Feeds arbitrary bytes to the level loader as a level file, then runs two
// steps of the level and draws one, headless: nothing may crash, hang or read out of bounds.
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
    // The game's first frame, stepped and drawn, and a second step for what
    // the first set going: more frames cost more than they find, and the long
    // runs of the hostile levels' test play them on.
    l.step();
    l.draw();
    l.step();
    return 0;
}
