#pragma once
// What a level's frame loop asks of the music playing under it. The game's
// backgroundMusic is one; a replay plays under none. The loop reaches it
// through this interface only, so the headless runner, which never makes one,
// does not link the music player and the sound library behind it.

#include <string>

class musicPlayer {
public:
    virtual ~musicPlayer() = default;
    // The boss level and the ending have their own music; other levels keep
    // whatever plays.
    virtual void setLevel(const std::string& levelPath) = 0;
    // Advances a running cross-fade by one frame; called once per game frame.
    virtual void step() = 0;
    // A paused level pauses the music; resume goes on where it stopped.
    virtual void pause() = 0;
    virtual void resume() = 0;
};
