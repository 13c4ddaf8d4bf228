#include "simulation/boss.h"

#include "content/niveau.h"
#include "geometry/angles.h"
#include "geometry/collision.h"
#include "platform/ressource.h"
#include "simulation/particules.h"

#include <cmath>

namespace {

// The launcher index of each of the 24 shots of a volley, one row per pattern.
const int sequence[4][24] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
    {23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
    {23, 0, 16, 17, 2, 20, 22, 1, 15, 6, 3, 19, 7, 21, 8, 18, 4, 9, 10, 11, 12, 5, 13, 14},
    {0, 1, 2, 0, 1, 2, 0, 1, 2, 6, 6, 7, 7, 8, 8, 9, 9, 6, 6, 7, 8, 9, 13, 13},
};

// Where the fires of the buttons 0 to 5 burn on the tree.
const int posFireX[6] = {556, 584, 611, 563, 601, 589};
const int posFireY[6] = {418, 427, 409, 390, 374, 327};
constexpr int fireCount = 6;

constexpr int volleyPause = 100;  // quiet frames after a volley
constexpr int announceAt = 30;    // timer value at which the volley is announced
constexpr int shotDelay = 2;      // frames between two shots, beside the shot's own
constexpr int shotsPerVolley = 24;

// The tree picture is drawn at (520, 303); its burst pixels start at (517, 300).
constexpr int burstX = 517;
constexpr int burstY = 300;
constexpr int burstStep = 3; // one particle per 3 x 3 pixels
constexpr int burstMinAlpha = 10;

void burstTree(level& lvl)
{
    const sf::Image& tree = img_sapin.pixels();
    sf::Vector2u size = tree.getSize();
    for (unsigned px = 0; px < size.x; px += burstStep)
        for (unsigned py = 0; py < size.y; py += burstStep) {
            sf::Color colour = tree.getPixel(px, py);
            if (colour.a > burstMinAlpha)
                lvl.particules.push_front(arbreBossParticule(int(px) + burstX, int(py) + burstY, colour));
        }
}

} // namespace

bool stepBoss(level& lvl, special& event)
{
    int& timer = event.values[bossSlot::timer];
    int& pattern = event.values[bossSlot::pattern];
    int& shot = event.values[bossSlot::shot];
    int& delay = event.values[bossSlot::delay];

    if (timer == announceAt)
        lvl.playSound(SB_boss[pattern]);

    if (timer >= 1) {
        --timer;
    } else if (delay >= 1) {
        --delay;
    } else {
        delay = shotDelay;
        lvl.fireLauncher(sequence[pattern][shot]);
        ++shot;
        if (shot >= shotsPerVolley) {
            timer = volleyPause;
            shot = 0;
            pattern = (pattern + 1) % 4;
        }
    }

    // A button pressed to its last position lights a fire, which sways with the tree.
    // All the fires of a frame sway alike: the sway is worked out once.
    int lit = 0;
    int k = 0;
    double sway = 0.0;
    bool swayKnown = false;
    for (const bouton& button : lvl.boutons) {
        if (button.value == button.positions - 1) {
            ++lit;
            // Only the first six buttons have a place on the tree.
            if (k < fireCount) {
                if (!swayKnown) {
                    sway = 5 * std::sin(timer / 100.0 * roughPi);
                    swayKnown = true;
                }
                int x = int(posFireX[k] - sway);
                for (int i = 0; i < 4; ++i)
                    lvl.particules.push_front(fireParticule(x, posFireY[k]));
            }
        }
        ++k;
    }

    bool burst = lit >= fireCount && timer == 0;
    if (burst)
        burstTree(lvl);

    // The foot of the tree burns one hero per frame, even in the frame of the burst.
    const rectangle foot(540.f, 640.f, 380.f, 480.f);
    for (hero& h : lvl.heroes)
        if (isCollision(h.rect, foot)) {
            if (h.life > 0)
                lvl.heroHurt();
            h.life = -1;
            break;
        }
    return burst;
}
