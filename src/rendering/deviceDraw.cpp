// The drawing of mirrors, laser turrets (and their turning) and the tweezers
// scene.

#include "content/laserTurret.h"
#include "content/pincette.h"
#include "content/staticMiroir.h"
#include "geometry/angles.h"
#include "geometry/numeric.h"
#include "platform/gameWindow.h"
#include "platform/picture.h"
#include "rendering/shapeDraw.h"

#include <climits>
#include <cmath>

namespace {

// Turret angles only grow; one that would leave the int range goes round
// by whole turns instead.
int addDegrees(int angle, int delta)
{
    long long sum = (long long)angle + delta;
    if (sum > INT_MAX || sum < INT_MIN)
        sum %= 360;
    return int(sum);
}

const double degree = pi / 180;

} // namespace

void staticMiroir::draw()
{
    drawLine(float(centerX), float(centerY), float(supportX), float(supportY), 2.f, sf::Color(0, 0, 0, 255));
    screen.draw(sprite);
}

void laserTurret::draw()
{
    drawLine(float(x), float(y), float(supportX), float(supportY), 3.f, sf::Color(0, 0, 0, 255));
    screen.draw(sprite);
}

void laserTurret::updateAngle()
{
    if (mode == turretTurning) {
        angle = addDegrees(angle, speed);
        setAngle(sprite, float(angle));
    } else if (mode == turretSwinging) {
        // Swings 45 degrees to either side of its base angle.
        phase = addDegrees(phase, speed);
        double swung = double(baseAngle) + 45 * std::sin(double(phase) * degree);
        angle = truncToInt(swung);
        setAngle(sprite, float(angle));
    }
}

void pincette::draw()
{
    // Six quadratic Bezier arcs, one per 60 frames, each starting where the
    // previous one ended.
    static const float X[13] = {128, 178, 128, 78, 128, 178, 128, 78, 128, 78, 128, 178, 128};
    static const float Y[13] = {-128, -88, -48, -8, 32, 72, 112, 112, 72, -28, -158, -178, -228};
    int t = counter < 0 ? 0 : counter;
    float bx, by;
    if (t >= 360) {
        // The path is over: the tweezers stay at its last point.
        bx = X[12];
        by = Y[12];
    } else {
        int s = t / 60;
        float f = float(t % 60) / 60.f, g = 1.f - f;
        bx = X[2 * s] * g * g + X[2 * s + 1] * 2.f * f * g + X[2 * s + 2] * f * f;
        by = Y[2 * s] * g * g + Y[2 * s + 1] * 2.f * f * g + Y[2 * s + 2] * f * f;
    }
    sprite.setPosition(128.f + bx, by - 128.f);
    float figureY = 152.f + by;
    if (t > 180) {
        // Let go at frame 180: the figure falls faster and faster.
        long long fall = (long long)(t - 180) * (t - 180) / 5;
        figureY += float(fall);
    }
    heroSprite.setPosition(132.f + bx, figureY);
    screen.draw(sprite);
    screen.draw(heroSprite);
}
