/*
 * Halts and restarts a level between frames. takeFrameEvents turns the window's queued events into
 * the flags of a levelPause, holds or releases the sounds when active() changes, and returns that
 * state; while it is true, showPausedFrame draws in place of the level. Its picture comes from
 * keepFrameBeforePause, which has to run before the frame is displayed.
 */
#include "shell/levelPause.h"

#include "content/lang.h"
#include "content/niveau.h"
#include "platform/ressource.h"
#include "shell/musicPlayer.h"

namespace {

// Matches releases only. The range check comes first because SFML reports an unknown key as -1.
bool boundToPause(const sf::Event& event)
{
    const inputSettings& settings = screen.input().settings();
    if (event.type == sf::Event::KeyReleased)
        return event.key.code >= 0 && event.key.code < sf::Keyboard::KeyCount &&
               settings.isBound(action::pause, keyInput(event.key.code));
    if (event.type == sf::Event::JoystickButtonReleased)
        return event.joystickButton.button < sf::Joystick::ButtonCount &&
               settings.isBound(action::pause, padButtonInput(event.joystickButton.button));
    return false;
}

void pauseSounds(level& current, bool pausing)
{
    // Pausing touches only voices that are playing, so a finished one is left alone.
    auto hold = [pausing](effectVoice& sound) {
        if (pausing && sound.status() == sf::SoundSource::Playing)
            sound.pause();
        else if (!pausing)
            sound.resume();
    };
    for (effectVoice& sound : current.sounds)
        hold(sound);
    current.deviceVoices.hold(pausing);
    for (soundLoop* loop : {&current.pushLoop, &current.meltLoop})
        hold(loop->sound);
}

} // namespace

bool takeFrameEvents(level& current, levelPause& pause, musicPlayer* music)
{
    sf::Event event;
    while (screen.pollEvent(event)) {
        if (event.type == sf::Event::LostFocus) {
            pause.unfocused = true;
            // The release may go to another window; a flag left set would swallow the next press.
            pause.actionHeld = false;
        } else if (event.type == sf::Event::GainedFocus) {
            pause.unfocused = false;
        } else if (screen.pressed(action::pause)) {
            // Held down, the key repeats: only its first press counts.
            if (!pause.actionHeld)
                pause.byPlayer = !pause.byPlayer;
            pause.actionHeld = true;
        } else if (boundToPause(event)) {
            pause.actionHeld = false;
        }
    }
    if (screen.closeRequested())
        current.quit = true;

    // Acts on a change alone: if the focus is lost during a player's pause, active() stays true
    // and the sounds are not paused twice.
    if (pause.active() != pause.soundsHeld) {
        pause.soundsHeld = pause.active();
        pauseSounds(current, pause.soundsHeld);
        if (music)
            pause.soundsHeld ? music->pause() : music->resume();
    }
    // Dropped so that the next pause cannot show an old picture.
    if (!pause.active())
        pause.lastFrame = frozenFrame();
    return pause.active();
}

void keepFrameBeforePause(levelPause& pause)
{
    if (screen.pauseComing())
        pause.lastFrame = screen.capture();
}

void showPausedFrame(levelPause& pause)
{
    // Taken now when the pause came too late to keep the frame before it.
    if (!pause.lastFrame.texture())
        pause.lastFrame = screen.capture();
    const sf::View levelView = screen.getView();
    screen.setView(screen.getDefaultView());
    screen.clear(sf::Color::Black);
    pause.lastFrame.draw(screen);
    sf::RectangleShape veil(screen.getDefaultView().getSize());
    veil.setFillColor(sf::Color(0, 0, 0, 130));
    screen.draw(veil);
    sf::Text line;
    useGameFont(line);
    line.setString(sf::String(tr(L"paused")));
    line.setFillColor(sf::Color::White);
    sf::FloatRect bounds = line.getLocalBounds();
    // Local bounds need not begin at 0: with left 2 and width 100, x is 268 and the glyphs cover
    // 270 to 370.
    line.setPosition(320.f - bounds.width / 2 - bounds.left, 240.f - bounds.height / 2 - bounds.top);
    screen.draw(line);
    screen.display();
    screen.setView(levelView);
}
