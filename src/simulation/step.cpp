#include "content/niveau.h"

#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "simulation/particules.h"
#include "simulation/phases.h"

namespace {

// The switch key (Space) changes to the next hero once per press, however
// long it is held.
void selectHero(level& l, bool& spacepressed)
{
    if (!screen.isDown(action::switchHero)) {
        spacepressed = false;
    } else if (!spacepressed) {
        spacepressed = true;
        if (l.heroCount > 0) {
            int before = l.currentHero;
            l.currentHero = (l.currentHero + 1) % l.heroCount;
            // A lone hero stays the one under control: nothing to hear.
            if (l.currentHero != before)
                l.playSound(SB_switch);
        }
    }
}

} // namespace

// The phases of a step, in this order; each sees what the earlier ones changed
// in the same frame:
//   input            a close request or Escape sets quit, R sets restart
//   heroes           Space switches heroes, the controlled hero reads the arrow
//                    keys, every hero falls and collides; a hero with no life
//                    left is removed and leaves a ghost; no hero for 31 frames
//                    asks for a restart
//   moving blocks    platforms ride their paths and carry heroes
//   falling blocks   touched ones shake, then drop
//   movable blocks   pushed by heroes, fall
//   glass            pushed by heroes, fall
//   exit             a hero in the exit zone finishes the level
//   detectors        pressure plates held down by heroes and bodies
//   spikes           slide out or in as their detectors say; hurt heroes
//   accelerators     push heroes inside their zones
//   creepers         walk, light near a hero, explode (damage, push, debris)
//   sounds           finished one-shot sounds leave the list; the devices'
//                    voices go to the sounds nearest the camera
//   teleporters      move heroes, make the camera jump
//   cloners          copy the hero once, with sparks
//   trap zones       fire their launchers
//   arrows           fly, stick, hurt heroes
//   particles        move and fade; finished ones leave
//   tweezers         follow their path
//   scripted events  hole, entrance, boss, wind, charging seat, columns; the
//                    hole opens its story panel here, a modal loop in the
//                    middle of the step (through the text panel hook)
//   buttons          count presses
// Laser and arc damage, melting glass, turning turrets, cloner sparks, the
// ending and the other text panels belong to the drawing (level::draw).
void level::step()
{
    // Lives for the whole run, across levels: a Space still held when a level
    // starts does not switch heroes.
    static bool spacepressed = false;
    soundsStarted.clear();

    // Window events: only a close request matters here, and the window keeps
    // it (it may have come while a text panel was up).
    sf::Event event;
    while (screen.pollEvent(event)) {
    }
    if (screen.closeRequested())
        quit = true;

    if (screen.isDown(action::quit))
        quit = true;
    if (screen.isDown(action::restart))
        restart = true;

    ++frameCount;

    // The phases up to the pincettes never change the walls, and they file
    // again every body they move.
    staticBlocks.update(blocks, invisibleBlocks);
    staticBlocks.active = true;
    fileBodies();
    bodyBoxes.active = true;

    if (heroes.empty()) {
        // 31 frames after the last hero is gone the level asks to be replayed.
        ++noHeroFrames;
        if (noHeroFrames > 30)
            restart = true;
    } else {
        selectHero(*this, spacepressed);
        stepHeroes(*this);
    }

    stepMovingBlocks(*this);
    stepFallingBlocks(*this);
    bool sliding = stepMovableBlocks(*this);
    if (stepGlasses(*this))
        sliding = true;
    keepLoop(pushLoop, SB_push, sliding);
    stepExit(*this);
    stepDetectors(*this);
    stepSpikes(*this);
    stepAccelerators(*this);
    stepCreepers(*this);

    sounds.remove_if([](const effectVoice& s) { return s.status() == sf::SoundSource::Stopped; });
    deviceVoices.listenFrom(sf::Vector2f(float(cameraX), float(cameraY)));

    stepTeleporters(*this);
    stepCloners(*this);
    stepArrowLauncherDetectors(*this);
    stepArrows(*this);

    stepParticules(particules, !screen.headless());

    for (pincette& p : pincettes)
        p.step();
    staticBlocks.active = false;
    bodyBoxes.active = false;

    stepSpecials();
    stepButtons(*this);
}

