// The zones and devices that react to heroes without hurting them: the exit,
// detectors, accelerators, teleporters, cloners, arrow-trap zones and buttons.

#include "simulation/phases.h"

#include "content/niveau.h"
#include "geometry/angles.h"
#include "geometry/collision.h"
#include "geometry/gameRandom.h"
#include "geometry/numeric.h"
#include "platform/effectsVolume.h"
#include "platform/ressource.h"
#include "simulation/particules.h"

#include <cmath>
#include <cstdlib>

namespace {

const int cloneSparks = 51;
const int reloadFrames = 30; // a repeating trap zone fires again 32 frames after a shot
const double arrowSpeed = 17;

template <class Zone>
bool anyHeroTouches(const level& l, const Zone& zone)
{
    for (const hero& h : l.heroes)
        if (isCollision(h.rect, zone.rect))
            return true;
    return false;
}

} // namespace

void stepExit(level& l)
{
    for (const hero& h : l.heroes)
        if (isCollision(h.rect, l.finish.rect))
            l.finishLevel();
}

void stepDetectors(level& l)
{
    for (detector& d : l.detectors) {
        bool pressed = anyHeroTouches(l, d);
        if (pressed != d.pressed)
            l.playSound(pressed ? SB_plateDown : SB_plateUp);
        d.pressed = pressed;
    }
}

void stepAccelerators(level& l)
{
    for (const accelerateur& a : l.accelerateurs)
        for (hero& h : l.heroes)
            if (isCollision(h.rect, a.rect)) {
                h.vx = (h.vx + a.ax) * a.factor;
                h.vy = (h.vy + a.ay) * a.factor;
            }
}

void stepTeleporters(level& l)
{
    // No obstacle test at the destination; a hero moved into a later
    // teleporter of the list is moved again in the same pass.
    for (hero& h : l.heroes)
        for (const teleporter& t : l.teleporters)
            if (isCollision(h.rect, t.rect)) {
                h.x += float(t.dx);
                h.y += float(t.dy);
                h.updateGeometry();
                l.moved(h);
                // A fall starts afresh where the pipe lets the hero out.
                h.fallTop = h.y;
                l.playSound(SB_teleport);
            }
}

void stepCloners(level& l)
{
    for (cloneur& c : l.cloneurs) {
        if (!c.active)
            continue;
        // The pad's centre must be within the hero's box shrunk by 8 pixels.
        point centre(float(c.x) + 16.f, float(c.y) + 16.f);
        for (std::size_t i = 0; i < l.heroes.size(); ++i) {
            if (!isCollision(l.heroes[i].rect.increase(-8.f, -8.f), centre))
                continue;
            c.active = false;
            l.heroes.emplace_back(float(c.cloneX), float(c.cloneY));
            l.fileBodies();
            ++l.heroCount;
            l.playSound(SB_cloner);
            for (int n = 0; n < cloneSparks; ++n)
                l.particules.push_front(
                    particuleCloneur(truncToInt(double(c.cloneX) + gameRandom() % 32), truncToInt(double(c.cloneY) + 32)));
            break;
        }
    }
}

void stepArrowLauncherDetectors(level& l)
{
    for (arrowLauncherDetector& a : l.arrowLauncherDetectors) {
        if (a.mode == trapOneShot || a.mode == trapArmed) {
            if (anyHeroTouches(l, a)) {
                a.mode = a.mode == trapOneShot ? trapOff : trapReloading;
                l.fireLauncher(a.launcherIndex);
            }
        } else if (a.mode == trapReloading) {
            if (a.counter++ > reloadFrames) {
                a.counter = 0;
                a.mode = trapArmed;
            }
        } else if (a.mode < 0) {
            if (anyHeroTouches(l, a))
                l.fireLauncher(a.launcherIndex);
        }
    }
}

void level::fireLauncher(int index)
{
    if (index < 0 || index >= int(arrowLaunchers.size()))
        return;
    arrowLauncher& launcher = arrowLaunchers[std::size_t(index)];
    double a = launcher.angle * degreesToRadians;
    arrows.emplace_front(launcher.x + 16, launcher.y + 16, float(arrowSpeed * std::cos(a)),
                         float(-arrowSpeed * std::sin(a)));
    const sf::Vector2f centre(launcher.x + 16, launcher.y + 16);
    deviceVoices.playOnce(&launcher, SB_arrowLauncher, centre, centre); // again from its start if it still plays
    noteSound(SB_arrowLauncher);
}

void stepButtons(level& l)
{
    // A button counts arrivals, not frames, up to positions - 1.
    for (bouton& b : l.boutons) {
        if (!anyHeroTouches(l, b)) {
            b.pressed = false;
        } else if (!b.pressed) {
            b.pressed = true;
            if (b.value < b.positions - 1) {
                ++b.value;
                l.playSound(b.value == b.positions - 1 ? SB_buttonLast : SB_button);
            }
        }
    }
}
