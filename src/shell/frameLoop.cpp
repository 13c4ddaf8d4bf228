#include "shell/frameLoop.h"

#include "content/niveau.h"
#include "platform/framePacing.h"
#include "platform/gameWindow.h"
#include "rendering/textPanel.h"
#include "shell/backgroundMusic.h"
#include "simulation/textPanelHook.h"

levelOutcome playLevel(const std::string& path, backgroundMusic* music)
{
    setTextPanelShower(showTextPanel);
    level current;
    current.loadFromFile(path);
    if (music)
        music->setLevel(path);
    // A key still held from the last attempt (Right through the exit, R that
    // restarted) counts only once it has been let go.
    screen.holdUntilReleased();
    sf::Clock clock;
    for (;;) {
        if (music)
            music->step();
        current.step();
        current.draw();
        screen.display();
        paceFrame(clock);
        // A finished level counts even when a quit or restart came with it.
        if (current.finished)
            return current.quit ? levelOutcome::finishedThenQuit : levelOutcome::finished;
        if (current.quit)
            return levelOutcome::quit;
        if (current.restart)
            return levelOutcome::restart;
    }
}
