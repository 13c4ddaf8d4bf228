#pragma once
// The game's music: two streamed players, so that a new piece can start on the
// idle one and cross-fade with the old over a number of frames.

#include "shell/musicPlayer.h"

#include <SFML/Audio.hpp>

#include <string>

class backgroundMusic : public musicPlayer {
public:
    sf::Music players[2];
    int fadeStep = 100;   // frames of the running cross-fade done so far
    int fadeLength = 100; // frames of the running cross-fade; none runs while fadeStep >= fadeLength
    int current = 0;      // player fading in (the newest music)
    int previous = 1;     // player fading out, or idle
    int volume = 100;     // the player's music volume, 0 to 100 percent, set before start: the fades run relative to it

    // Opens the intro music in player 0 (played once by start) and sets
    // player 1 to loop. Nothing plays yet. A missing file leaves its player silent.
    backgroundMusic();
    // Plays the newest music and stops the other player.
    void start();
    // Advances a running cross-fade by one frame; called once per game frame.
    void step() override;
    // Starts the music in the file on the idle player, silent, and
    // cross-fades to it over fadeFrames frames; with no frames the new piece
    // keeps that player's volume.
    void changeMusic(const std::string& path, int fadeFrames);
    // A paused level pauses the music; resume goes on where it stopped.
    void pause() override;
    void resume() override;
    // The boss level and the ending have their own music; other levels keep
    // whatever plays.
    void setLevel(const std::string& levelPath) override;
    // Whether the level has music of its own (setLevel changes to it).
    static bool hasOwnMusic(const std::string& levelPath);
};
