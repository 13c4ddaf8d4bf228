// The level's sounds: one-shot effects through the sounds list, the loops
// that last as long as their action, and the list of what started in the
// frame, which traces show. Whether a sound is heard depends on the device;
// what starts and when depends only on the game.

#include "content/niveau.h"

#include "platform/ressource.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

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

std::vector<const soundEffect*> level::soundsItMayPlay() const
{
    // Every level has its heroes, which jump, land, get hurt, die and finish;
    // a second hero (or a cloner's) makes switching heard.
    std::vector<const soundEffect*> effects = {&SB_jump, &SB_land, &SB_hurt, &SB_death, &SB_finish};
    auto add = [&](bool present, std::initializer_list<const soundEffect*> more) {
        if (present)
            effects.insert(effects.end(), more);
    };
    add(heroes.size() > 1 || !cloneurs.empty(), {&SB_switch});
    add(!cloneurs.empty(), {&SB_cloner});
    add(!movableBlocks.empty(), {&SB_push});
    add(!fallingBlocks.empty(), {&SB_shake, &SB_blockLand});
    add(!detectors.empty(), {&SB_plateDown, &SB_plateUp});
    add(!teleporters.empty(), {&SB_teleport});
    add(!boutons.empty(), {&SB_button, &SB_buttonLast});
    add(!arrowLaunchers.empty(), {&SB_arrowLauncher});
    add(!creepers.empty(), {&SB_explosion});
    add(!pics.empty(), {&SB_spikes});
    add(!laserTurrets.empty() && !glasses.empty(), {&SB_melt});
    add(!electricities.empty(), {&SB_electricity});
    add(!textpopups.empty(), {&SB_page});
    for (const special& event : specials) {
        add(event.type == bossEvent, {&SB_boss[0], &SB_boss[1], &SB_boss[2], &SB_boss[3]});
        add(event.type == chargingZoneEvent, {&SB_start});
        add(event.type == holeExitEvent, {&SB_page});
    }
    return effects;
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
