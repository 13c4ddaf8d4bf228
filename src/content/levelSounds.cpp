// The level's sounds: one-shot effects through the sounds list, the loops
// that last as long as their action, and the list of what started in the
// frame, which traces show. Whether a sound is heard depends on the device;
// what starts and when depends only on the game.

#include "content/niveau.h"

#include "platform/effectsVolume.h"
#include "platform/ressource.h"

#include <algorithm>

namespace {

const int hurtGap = 10; // frames between two hurt sounds

} // namespace

void level::playSound(const sf::SoundBuffer& buffer)
{
    if (std::find(soundsStarted.begin(), soundsStarted.end(), &buffer) != soundsStarted.end())
        return;
    soundsStarted.push_back(&buffer);
    sf::Sound sound;
    sound.setBuffer(buffer);
    sounds.push_front(sound);
    playEffect(sounds.front());
}

void level::noteSound(const sf::SoundBuffer& buffer)
{
    soundsStarted.push_back(&buffer);
}

void level::keepLoop(soundLoop& loop, const sf::SoundBuffer& buffer, bool on)
{
    if (on == loop.on)
        return;
    loop.on = on;
    if (!on) {
        loop.sound.stop();
        return;
    }
    soundsStarted.push_back(&buffer);
    loop.sound.setBuffer(buffer);
    loop.sound.setLoop(true);
    playEffect(loop.sound);
}

void level::heroHurt()
{
    if (frameCount - lastHurtFrame < hurtGap)
        return;
    lastHurtFrame = frameCount;
    playSound(SB_hurt);
}

void level::finishLevel()
{
    if (!finished)
        playSound(SB_finish);
    finished = true;
}
