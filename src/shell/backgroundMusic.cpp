#include "shell/backgroundMusic.h"

#include <utility>

backgroundMusic::backgroundMusic()
{
    players[0].openFromFile("snd/intro.ogg");
    players[1].setLoop(true);
}

void backgroundMusic::start()
{
    players[current].play();
    players[previous].stop();
}

void backgroundMusic::step()
{
    if (fadeStep >= fadeLength)
        return;
    ++fadeStep;
    // Integer percentages, truncated toward zero.
    players[current].setVolume(float(100 * fadeStep / fadeLength));
    players[previous].setVolume(float(100 + (-100 * fadeStep) / fadeLength));
    if (fadeStep >= fadeLength)
        players[previous].stop();
}

void backgroundMusic::pause()
{
    for (sf::Music& player : players)
        if (player.getStatus() == sf::SoundSource::Playing)
            player.pause();
}

void backgroundMusic::resume()
{
    for (sf::Music& player : players)
        if (player.getStatus() == sf::SoundSource::Paused)
            player.play();
}

void backgroundMusic::changeMusic(const std::string& path, int fadeFrames)
{
    sf::Music& idle = players[previous];
    idle.setLoop(true);
    if (idle.openFromFile(path))
        idle.play();
    fadeLength = fadeFrames;
    fadeStep = 0;
    std::swap(current, previous);
}

void backgroundMusic::setLevel(const std::string& levelPath)
{
    if (levelPath == "lvl/LevelArbreBoss")
        changeMusic("snd/actionMusic.ogg", 100);
    else if (levelPath == "lvl/LevelEnd")
        changeMusic("snd/end.ogg", 100);
}
