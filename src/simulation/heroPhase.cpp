#include "simulation/phases.h"

#include "content/niveau.h"
#include "geometry/numeric.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "simulation/particules.h"
#include "simulation/physics.h"
#include "simulation/stopSearch.h"

#include <algorithm>

namespace {

const float walkPush = 2.f;     // added to vx per frame while an arrow key is held
const float jumpSpeed = -20.f;  // -19 after the damping of the same frame
const float walkDamping = 0.75f; // single precision: vx tends to 6 with a key held
const float groundProbe = 2.f;  // a hero up to 2 pixels above a surface stands on it
const float landHeight = 24.f;  // a fall from this high or higher is heard on landing

// Removes the dead hero at index i, leaving its ghost; the same hero stays
// under control when one before it dies.
void removeHero(level& l, int i)
{
    hero& h = l.heroes[std::size_t(i)];
    l.particules.push_front(particuleDead(truncToInt(h.x), truncToInt(h.y)));
    l.playSound(SB_death);
    l.heroes.erase(l.heroes.begin() + i);
    l.fileBodies();
    --l.heroCount;
    if (l.currentHero == i)
        l.currentHero = 0;
    else if (l.currentHero > i)
        --l.currentHero;
}

void moveHero(level& l, hero& h, bool controlled)
{
    bool airborne = l.placeFree(h, 0.f, groundProbe);
    bool jumped = false;
    if (airborne) {
        h.vy = float(h.vy + gravity);
        h.fallTop = std::min(h.fallTop, h.y);
    } else {
        h.fallTop = h.y;
        if (h.vy < 0.f)
            h.vy = 0.f;
        if (controlled && screen.isDown(action::jump)) {
            h.vy = jumpSpeed;
            jumped = true;
        }
    }
    if (controlled) {
        if (screen.isDown(action::right)) {
            h.facingLeft = false;
            h.vx += walkPush;
        }
        if (screen.isDown(action::left)) {
            h.vx -= walkPush;
            h.facingLeft = true;
        }
    }
    h.vx *= walkDamping;
    h.vy = float(h.vy * fallDamping);

    // Both searches start from the same position; the diagonal is never tested.
    if (h.vx != 0.f && !l.placeFree(h, h.vx, 0.f))
        h.vx = stopSearch(h.vx, [&](float t) { return l.placeFree(h, t, 0.f); });
    if (h.vy != 0.f && !l.placeFree(h, 0.f, h.vy))
        h.vy = stopSearch(h.vy, [&](float t) { return l.placeFree(h, 0.f, t); });

    h.y += h.vy;
    h.x += h.vx;
    h.updateGeometry();
    l.moved(h);

    // A jump is heard when the hero leaves the ground (not under a ceiling
    // that holds it down); a landing when it meets the ground after falling
    // from landHeight or more above it.
    if (jumped && h.vy < 0.f)
        l.playSound(SB_jump);
    if (airborne && h.y - h.fallTop >= landHeight && !l.placeFree(h, 0.f, groundProbe)) {
        l.playSound(SB_land);
        h.fallTop = h.y;
    }
}

} // namespace

void stepHeroes(level& l)
{
    for (int i = 0; i < int(l.heroes.size()); ++i) {
        // At most one hero dies per frame; the heroes after it wait a frame.
        if (l.heroes[std::size_t(i)].life <= 0) {
            removeHero(l, i);
            return;
        }
        moveHero(l, l.heroes[std::size_t(i)], i == l.currentHero);
    }
}
