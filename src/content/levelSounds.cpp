// The level's sounds: one-shot effects through the sounds list, the loops
// that last as long as their action, and the list of what started in the
// frame, which traces show. Whether a sound is heard depends on the device;
// what starts and when depends only on the game.

#include "content/niveau.h"

#include "platform/ressource.h"

#include <algorithm>

namespace {

const int hurtGap = 10; // frames between two hurt sounds

} // namespace

void level::playSound(const soundEffect& effect)
{
    if (std::find(soundsStarted.begin(), soundsStarted.end(), &effect) != soundsStarted.end())
        return;
    soundsStarted.push_back(&effect);
    sounds.emplace_front(effect);
    sounds.front().play();
}

void level::noteSound(const soundEffect& effect)
{
    soundsStarted.push_back(&effect);
}

void level::keepLoop(soundLoop& loop, const soundEffect& effect, bool on)
{
    if (on == loop.on)
        return;
    loop.on = on;
    if (!on) {
        loop.sound.stop();
        return;
    }
    soundsStarted.push_back(&effect);
    loop.sound.setEffect(effect);
    loop.sound.setLoop(true);
    loop.sound.play();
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
