#pragma once
// A level stands still while the window does not have the focus, and while
// the player has paused it (P, Pause or the pad's Start, pressed again to go
// on). Nothing runs then: no step and no drawing, so no timer of the level
// (the charging seat, the boss's volleys) counts, and the frame after the
// pause plays exactly as it would have without it. The last frame stays on
// the screen under a veil with the translated "Paused" line, and the music
// and the level's sounds pause with it.

#include "platform/gameWindow.h"

class musicPlayer;
class level;

struct levelPause {
    bool byPlayer = false;   // paused with the pause action
    bool unfocused = false;  // the window lost the focus
    bool actionHeld = false; // the pause action is held: its repeats do nothing
    bool soundsHeld = false; // music and sounds are paused
    frozenFrame lastFrame;   // the frame shown when the pause began
    bool active() const { return byPlayer || unfocused; }
};

// Takes the window's events before a frame of the level: a close request
// sets the level's quit; focus changes and the pause action start or end the
// pause, and pause or resume the music and sounds. True while the level
// stands still. The level's step finds no event left, only the key state
// they made.
bool takeFrameEvents(level& current, levelPause& pause, musicPlayer* music);

// Before the display of a frame that a pause will follow (its events are
// already waiting), keeps that frame to show under the pause.
void keepFrameBeforePause(levelPause& pause);

// Draws and displays one frame of the pause.
void showPausedFrame(levelPause& pause);
