#include "shell/backgroundMusic.h"

#include "platform/assetMessage.h"

#include <utility>

namespace {

bool openMusic(sf::Music& player, const std::string& path)
{
    bool opened;
    {
        quietLibraries quiet;
        opened = player.openFromFile(path);
    }
    if (!opened)
        tellBrokenAsset(path, "music missing or damaged; the game goes on without it");
    return opened;
}

} // namespace

backgroundMusic::backgroundMusic()
{
    openMusic(players[0], "snd/intro.ogg");
    players[1].setLoop(true);
}

namespace {

// A fade's integer percentage, scaled by the player's volume.
float scaled(int fadePercent, int volume)
{
    return float(fadePercent) * float(volume) / 100.f;
}

} // namespace

void backgroundMusic::start()
{
    // A track that could not be opened has been told of: playing it is silence.
    quietLibraries quiet;
    players[current].setVolume(float(volume));
    players[current].play();
    players[previous].stop();
}

void backgroundMusic::step()
{
    if (fadeStep >= fadeLength)
        return;
    ++fadeStep;
    // Integer percentages, truncated toward zero.
    players[current].setVolume(scaled(100 * fadeStep / fadeLength, volume));
    players[previous].setVolume(scaled(100 + (-100 * fadeStep) / fadeLength, volume));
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
    // A fade brings the new piece in from silence. A player that has never
    // faded out would otherwise sound at full volume, whatever the player's
    // music volume, until the fade's first frame (the whole start of a level
    // played alone).
    if (fadeFrames > 0)
        idle.setVolume(0.f);
    if (openMusic(idle, path))
        idle.play();
    fadeLength = fadeFrames;
    fadeStep = 0;
    std::swap(current, previous);
}

bool backgroundMusic::hasOwnMusic(const std::string& levelPath)
{
    return levelPath == "lvl/LevelArbreBoss" || levelPath == "lvl/LevelEnd";
}

void backgroundMusic::setLevel(const std::string& levelPath)
{
    if (levelPath == "lvl/LevelArbreBoss")
        changeMusic("snd/actionMusic.ogg", 100);
    else if (levelPath == "lvl/LevelEnd")
        changeMusic("snd/end.ogg", 100);
}
