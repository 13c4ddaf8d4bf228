#include "shell/frameLoop.h"

#include "content/niveau.h"
#include "platform/effectVoice.h"
#include "platform/framePacing.h"
#include "platform/gameWindow.h"
#include "rendering/textPanel.h"
#include "shell/finishBeat.h"
#include "shell/musicPlayer.h"
#include "shell/inputScript.h"
#include "shell/levelPause.h"
#include "simulation/textPanelHook.h"

#include <list>
#include <utility>

namespace {

// The actions a level reads, each with the key an input script names it by
// (its default key), so that a run played with a pad or other keys replays.
const std::pair<action, sf::Keyboard::Key> scriptActions[] = {
    {action::left, sf::Keyboard::Left},         {action::right, sf::Keyboard::Right},
    {action::jump, sf::Keyboard::Up},           {action::switchHero, sf::Keyboard::Space},
    {action::restart, sf::Keyboard::R},         {action::quit, sf::Keyboard::Escape},
};

// What the step just read: the actions down or latched by a tap this frame.
std::vector<sf::Keyboard::Key> heldKeys()
{
    std::vector<sf::Keyboard::Key> held;
    for (const auto& a : scriptActions)
        if (screen.isDown(a.first))
            held.push_back(a.second);
    return held;
}

// The sounds of a finished level ring on over the beat and into the next
// level (the finish sound is longer than the beat); the level goes with its
// list, so they move here, and go once they have stopped.
void ringOut(std::list<effectVoice>& sounds)
{
    static std::list<effectVoice> ringing;
    ringing.remove_if([](const effectVoice& s) { return s.status() == sf::SoundSource::Stopped; });
    ringing.splice(ringing.end(), sounds);
}

} // namespace

levelOutcome playLevel(const std::string& path, musicPlayer* music, inputScript* recording,
                       const std::function<void(const level&)>& afterFrame, bool soundsFirst)
{
    setTextPanelShower(showTextPanel);
    level current;
    current.loadFromFile(path);
    if (soundsFirst && soundsHeard())
        for (const soundEffect* effect : current.soundsItMayPlay())
            effect->buffer();
    if (music)
        music->setLevel(path);
    // A key still held from the last attempt (Right through the exit, R that
    // restarted) counts only once it has been let go.
    screen.holdUntilReleased();
    levelPause pause;
    sf::Clock clock;
    bool shown = false; // a frame of this attempt has been displayed
    for (;;) {
        if (takeFrameEvents(current, pause, music)) {
            if (current.quit)
                return levelOutcome::quit;
            showPausedFrame(pause);
            paceFrame(clock);
            continue;
        }
        if (music)
            music->step();
        current.step();
        // The step has taken the frame's events and read the actions from them.
        if (recording)
            recording->hold(heldKeys());
        current.draw();
        // A close request that came while a text panel was up ends the level now.
        if (screen.closeRequested())
            current.quit = true;
        // The beat shows the frame in which the level was finished.
        frozenFrame last;
        if (current.finished && !current.quit)
            last = screen.capture();
        // The pace comes before the display, so that a pause asked for while
        // this frame waited still finds it to keep. The first frame shows as
        // soon as it is drawn; the pace counts from it.
        if (shown)
            paceFrame(clock);
        else
            clock.restart();
        shown = true;
        keepFrameBeforePause(pause);
        screen.display();
        if (afterFrame)
            afterFrame(current);
        // A finished level counts even when a quit or restart came with it.
        if (current.finished) {
            if (current.quit)
                return levelOutcome::finishedThenQuit;
            ringOut(current.sounds);
            return playFinishBeat(last, music) ? levelOutcome::finishedThenQuit : levelOutcome::finished;
        }
        if (current.quit)
            return levelOutcome::quit;
        if (current.restart)
            return levelOutcome::restart;
    }
}
