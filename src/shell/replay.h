#pragma once
// A level played under a scripted input, frame by frame, on the same path as
// the game's frame loop: the key events of the frame, step, draw, display.
// Used by pellomir-sim, the tests and the benchmarks.
//
// Key presses and releases reach the window as events before the frame in
// which the held keys change. A text panel that opens during step or draw runs
// its own loop and displays on its own; every such display is answered with a
// Space press and release, so each page is dismissed as soon as the panel
// accepts a press.

#include "shell/inputScript.h"
#include "shell/levelPause.h"
#include "shell/panelPager.h"

#include <chrono>
#include <functional>

class level;

class replay {
public:
    replay(level& l, const inputScript& script);
    replay(const replay&) = delete;
    replay& operator=(const replay&) = delete;

    // Plays one frame. beforeDisplay, when given, runs once the frame is drawn
    // and before it is displayed (where a screenshot reads the window). A
    // level paused through the window's events (focus, the pause action)
    // shows a frame of the pause instead and plays no frame of the script.
    void runFrame(const std::function<void()>& beforeDisplay = {});
    // Frames played so far, paused frames left out.
    long frame() const { return m_frame; }
    // A flag that ends the attempt is set: finished, restart or quit.
    bool ended() const;

    // Where the last frame's time went, in milliseconds of wall time, and how
    // many displays text panels made inside it (their own paced loops), the
    // first of them that long after the frame began: when the player first
    // saw the frame, under its panel.
    struct frameTiming {
        double step = 0, draw = 0, display = 0;
        int panelDisplays = 0;
        double firstPanelShown = 0;
    };
    const frameTiming& lastTiming() const { return m_timing; }
    // The times above are taken only when asked for: reading the clock four
    // times is a good part of a headless frame. Panel displays are counted
    // either way.
    void timeFrames(bool on) { m_timed = on; }

private:
    void deliverKeys(const std::vector<sf::Keyboard::Key>& held);
    // The keys the script holds in this frame (its keysAt(m_frame)).
    const std::vector<sf::Keyboard::Key>& scriptedKeys();

    level& m_level;
    const inputScript& m_script;
    long m_frame = 0;
    // Where the last frame's span of the script is: its index and first frame.
    std::size_t m_span = 0;
    long m_spanStart = 0;
    bool m_inFrame = false;   // inside step or draw: a display there is a modal loop
    bool m_timed = false;
    std::chrono::steady_clock::time_point m_frameStart;
    std::vector<sf::Keyboard::Key> m_down; // keys the window has been told are down
    frameTiming m_timing;
    levelPause m_pause;
    panelPager m_pager; // pages text panels; declared last, it may use the members above
};
