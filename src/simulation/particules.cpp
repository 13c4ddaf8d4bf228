#include "simulation/particules.h"

#include "geometry/angles.h"
#include "geometry/gameRandom.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Channels are taken as bytes, so a value out of 0..255 wraps as a byte does.
sf::Uint8 channel(int value)
{
    return sf::Uint8(value);
}

// Field by field: the library's constructor is a call, made thousands of
// times per frame.
sf::Color tint(int r, int g, int b, int a)
{
    sf::Color colour = sf::Color::Transparent;
    colour.r = channel(r);
    colour.g = channel(g);
    colour.b = channel(b);
    colour.a = channel(a);
    return colour;
}

// A fresh draw of (rand mod n) + offset, as a float.
float randomOffset(int n, int offset)
{
    return float(gameRandom() % n + offset);
}

// A fresh ((rand mod 10) - 5) / 3, a real division: the jitter of trails and wind.
double randomThird()
{
    return (gameRandom() % 10 - 5) / 3.0;
}

// A rotation as the library keeps it: whole turns taken off, then a turn
// added to a negative rest. Turned-by-a-few-degrees values need no fmod.
float reduced(float degrees)
{
    float rest = degrees > -360.f && degrees < 360.f ? degrees : std::fmod(degrees, 360.f);
    if (rest < 0)
        rest += 360.f;
    return rest;
}

// Turns the picture counter-clockwise to that angle, or by that angle.
void setTurn(particule& p, float degrees)
{
    p.turn = reduced(-degrees);
}

void turnBy(particule& p, float degrees)
{
    p.turn = reduced(p.turn + -degrees);
}

// The sparks turn their picture along their flight.
void turnAlongFlight(particule& p)
{
    setTurn(p, float(std::atan2(-double(p.vy), double(p.vx)) * sparkRadiansToDegrees - 90));
}

void place(particule& p)
{
    p.place = sf::Vector2f(p.x, p.y);
}

void move(particule& p)
{
    p.place.x += p.vx;
    p.place.y += p.vy;
}

int truncated(float value)
{
    return int(value);
}

// An accelerator's streak rises and is pushed sideways; its flight draws
// nothing and is only seen, its life decides when it is finished.
void accFlight(particule& p)
{
    p.vx += p.vy;
    p.vy -= p.vx / 10;
    p.x += p.vx;
    p.y -= 2;
    place(p);
}

bool accAged(particule& p)
{
    p.age -= 1;
    return p.age <= 0;
}

// A streak of wind drifts (only seen) and fades by 10 a frame: its
// intensity decides when it is finished, its tint follows it.
void windFlight(particule& p)
{
    p.x += p.vx;
    p.y += p.vy;
    place(p);
}

bool windFaded(particule& p)
{
    p.intensity -= 10;
    return p.intensity < 10;
}

void windTint(particule& p)
{
    p.tint = tint(155, 155, 155, truncated(p.intensity));
}

// ((rand mod 11) - 5) / 25 for each rand mod 11, the very doubles the
// division gives; the tree's pixels draw four of them a frame.
const double burstJitter[11] = {-5 / 25.0, -4 / 25.0, -3 / 25.0, -2 / 25.0, -1 / 25.0, 0 / 25.0,
                                1 / 25.0,  2 / 25.0,  3 / 25.0,  4 / 25.0,  5 / 25.0};

double jitter()
{
    return burstJitter[unsigned(gameRandom()) % 11u];
}

bool arbreBossParticuleStep(particule& p)
{
    double j1 = jitter();
    double j2 = jitter();
    double j3 = jitter();
    double j4 = jitter();
    p.vy = float(p.vy + (j1 + 0.002 * p.vx));
    p.vx = float(p.vx + (j2 - 0.002 * p.vy));
    p.x = float(p.x + (p.vx + j3));
    p.y = float(p.y + (p.vy + j4));
    p.intensity -= float(unsigned(gameRandom()) % 2u);
    place(p);
    return p.intensity < 1;
}

// A hero's ghost fades by 7 a frame, an arrow's puff by 10, a creeper's
// debris by a twentieth: their intensity decides when they are finished.
bool ghostFaded(particule& p)
{
    p.intensity -= 7;
    return p.intensity < 1;
}

bool puffFaded(particule& p)
{
    p.intensity -= 10;
    return p.intensity < 10;
}

bool debrisFaded(particule& p)
{
    p.intensity = float(p.intensity * 0.95);
    p.age += 1;
    return p.intensity < 0.1;
}

bool particuleDeadStep(particule& p)
{
    double s = std::sin(double(p.intensity / 20));
    p.y += p.vy;
    bool finished = ghostFaded(p);
    p.vx = float(2 * s);
    p.x += p.vx;
    place(p);
    p.tint = tint(155, 155, 155, truncated(p.intensity));
    return finished;
}

bool particuleArrowStep(particule& p)
{
    p.x += p.vx;
    p.y += p.vy;
    bool finished = puffFaded(p);
    place(p);
    p.tint = tint(155, 155, 155, truncated(p.intensity));
    turnBy(p, 10.f);
    return finished;
}

bool particuleCreeperExplosionStep(particule& p)
{
    p.vx = float(p.vx * 0.9);
    p.vy = float(p.vy * 0.9);
    move(p);
    setTurn(p, float(p.age));
    bool finished = debrisFaded(p);
    int i = truncated(p.intensity);
    p.tint = tint(255, i, int(p.intensity * 0.5), i);
    return finished;
}

// A spark's flight draws no random number and is only seen; its age decides
// when it is finished. Its picture turns along its flight, which only the
// last frame of a catch-up needs to work out (turned).
void cloneurFlight(particule& p, bool turned)
{
    move(p);
    if (turned)
        turnAlongFlight(p);
    p.intensity = float(p.intensity * 0.8);
    p.tint = tint(40, 80, 255, truncated(p.intensity));
}

bool cloneurAged(particule& p)
{
    p.age += 1;
    return p.age > 20;
}

// A glass spark flies and fades like a cloner spark, then falls and slows.
void laserOnGlassFlight(particule& p, bool turned)
{
    cloneurFlight(p, turned);
    p.vy = float(p.vy + 0.2);
    p.vx = float(p.vx * 0.8);
}

void laserOnHeroFlight(particule& p, bool turned)
{
    move(p);
    if (turned)
        turnAlongFlight(p);
    p.intensity = float(p.intensity * 0.9);
    p.tint = tint(200, 100, 10, truncated(p.intensity));
    p.vy = float(p.vy + 0.2);
}

bool laserOnHeroAged(particule& p)
{
    p.age += 1;
    return p.age > 60;
}

// A fire's one random draw of the frame turns it clockwise by 1 to 3 degrees.
// Its turn starts at 0 and stays a whole number of degrees in 0 .. 360, so
// turnBy's reduction comes down to adding a turn to a negative rest.
void fireTurn(particule& p)
{
    float rest = p.turn - float(unsigned(gameRandom()) % 3u + 1u);
    if (rest < 0)
        rest += 360.f;
    p.turn = rest;
}

// The rest of a fire's frame draws nothing: it flies, fades and slows.
void fireFlight(particule& p)
{
    move(p);
    p.intensity = float(p.intensity * 0.9);
    int i = truncated(p.intensity);
    p.tint = tint(255, i, int(p.intensity * 0.5), i);
    float t = p.vx + p.vy / 200;
    p.vx = float(0.3 * t);
    p.vy = float(p.vy - t / 200 - 0.1);
}

// A fire burns 91 frames.
bool fireAged(particule& p)
{
    p.age += 1;
    return p.age > 90;
}

particule make(particleKind kind, float x, float y)
{
    particule p(kind);
    p.place = sf::Vector2f(x, y);
    p.x = x;
    p.y = y;
    return p;
}

// Sparks fly from a beam's end back towards its start at that speed, plus a
// fresh (rand mod spread) - 1 on each axis. A beam of length 0 has no
// direction: its sparks go straight up.
void backAlongBeam(particule& p, int ex, int ey, int sx, int sy, double length, int spread)
{
    double dx = double(sx) - ex, dy = double(sy) - ey;
    double d = std::sqrt(dx * dx + dy * dy);
    double vx = 0, vy = -length;
    if (d != 0) {
        vx = dx / (d / length);
        vy = dy / (d / length);
    }
    p.vx = float(vx + (gameRandom() % spread - 1));
    p.vy = float(vy + (gameRandom() % spread - 1));
}

} // namespace

particule accParticule(int x, int y, float speed, int life)
{
    particule p = make(particleKind::accelerator, float(x), float(y));
    p.tint = sf::Color(255, 255, 255, 50);
    p.vx = speed;
    p.vy = 0.f;
    p.age = life;
    return p;
}

particule particuleWind(int x, int y)
{
    particule p = make(particleKind::wind, float(x), float(y));
    setTurn(p, randomOffset(11, -5));
    p.intensity = 120.f;
    p.vx = float(randomThird());
    p.vy = float(randomThird() - 12);
    return p;
}

particule arbreBossParticule(int x, int y, sf::Color colour)
{
    particule p = make(particleKind::treeBurst, float(x), float(y));
    p.tint = colour;
    p.intensity = 255.f;
    return p;
}

particule particuleDead(int x, int y)
{
    particule p = make(particleKind::deadHero, float(x), float(y));
    p.vy = -4.f;
    p.intensity = 255.f;
    return p;
}

particule particuleArrow(int x, int y)
{
    particule p = make(particleKind::arrowPuff, float(x), float(y));
    p.intensity = 100.f;
    p.vx = float(randomThird());
    p.vy = float(randomThird());
    return p;
}

particule particuleCreeperExplosion(int x, int y)
{
    particule p = make(particleKind::creeperDebris, float(x), float(double(y) + 5));
    p.vx = randomOffset(10, -5);
    p.vy = randomOffset(10, -5);
    p.intensity = 200.f;
    p.step();
    return p;
}

particule particuleCloneur(int x, int y)
{
    particule p = make(particleKind::clonerSpark, float(x), float(double(y) - 9));
    p.vy = -2.f;
    p.intensity = 200.f;
    p.step();
    return p;
}

particule particuleLaserOnGlass(int ex, int ey, int sx, int sy)
{
    particule p = make(particleKind::glassSpark, float(ex), float(ey));
    backAlongBeam(p, ex, ey, sx, sy, 3, 3);
    p.intensity = 200.f;
    p.step();
    return p;
}

particule particuleLaserOnHero(int ex, int ey, int sx, int sy)
{
    particule p = make(particleKind::heroSpark, float(ex), float(ey));
    backAlongBeam(p, ex, ey, sx, sy, 5, 4);
    p.intensity = 255.f;
    return p;
}

particule fireParticule(int x, int y)
{
    particule p = make(particleKind::fire, float(x), float(y));
    p.vx = randomOffset(6, -2);
    p.vy = randomOffset(6, -2);
    p.intensity = 255.f;
    return p;
}

namespace {

// One frame of a particle among the level's: the flights of fires,
// accelerators' streaks, wind and sparks are left behind (see particule::behind).
// These are most of the particles: their frame is inline in the loop.
bool stepLeavingFlights(particule& p)
{
    if (p.kind == particleKind::fire) {
        fireTurn(p);
        ++p.behind;
        return fireAged(p);
    }
    if (p.kind == particleKind::treeBurst)
        return arbreBossParticuleStep(p);
    if (p.kind == particleKind::accelerator) {
        ++p.behind;
        return accAged(p);
    }
    if (p.kind == particleKind::wind) {
        ++p.behind;
        return windFaded(p);
    }
    if (p.kind == particleKind::clonerSpark || p.kind == particleKind::glassSpark) {
        ++p.behind;
        return cloneurAged(p);
    }
    if (p.kind == particleKind::heroSpark) {
        ++p.behind;
        return laserOnHeroAged(p);
    }
    return p.step();
}

// The frames of dimming a run of pixels left behind, taken from where the
// random numbers stood in each.
void catchUp(particule& newest, particleStore& particles)
{
    const std::size_t count = std::size_t(newest.run) + 1;
    particule* pixel = &newest;
    for (const gameRandomState::position& at : particles.backlog(newest).frames) {
        gameRandomState numbers(at);
        for (std::size_t k = 0; k < count; ++k)
            (pixel - k)->intensity -= float(unsigned(numbers.nextAfter(4)) % 2u);
    }
    particles.release(newest);
}

// Up to this, taking 1 off a pixel's intensity is exact.
constexpr float exactBelow = 16777216.f;
// Catching up makes the numbers again from where they stood, a batch at a
// time: only runs this long leave their dimming behind.
constexpr std::size_t leavingRun = 32;

// Unseen, the burst tree's pixels only dim: four draws sway a pixel, the
// fifth dims it. A run of them, newest first just before the pixel given
// (see particleStore::push_front), takes its draws in place; none of them
// goes out in this frame, and the run is broken up once one of them could
// in the next. A pixel dims by at most 1 a frame and goes out under 1: while
// none can in this frame or the next, the run only goes past its draws and
// leaves its dimming for later (a level often ends long before: a pixel
// burns 255 frames at least).
bool pixelsDimmed(particule& newest, particleStore& particles)
{
    const std::size_t count = std::size_t(newest.run) + 1;
    particule* pixel = &newest;
    particleStore::pixelBacklog* backlog = nullptr;
    if (newest.behind > 0) {
        if (double(particles.backlog(newest).lowest) - newest.behind >= 3)
            backlog = &particles.backlog(newest);
        else
            catchUp(newest, particles);
    } else if (count >= leavingRun) {
        float lowest = newest.intensity;
        for (std::size_t k = 1; k < count; ++k)
            lowest = std::min(lowest, (pixel - k)->intensity);
        if (lowest >= 3 && lowest < exactBelow) {
            backlog = &particles.backlog(newest);
            backlog->lowest = lowest;
        }
    }
    if (backlog) {
        backlog->frames.push_back(gameRandomNumbers.here());
        gameRandomNumbers.skip(int(5 * count));
        ++newest.behind;
        return false;
    }
    bool nearlyOut = false;
    for (std::size_t k = 0; k < count;) {
        std::size_t ready = std::size_t(gameRandomNumbers.ready() / 5);
        if (ready == 0) {
            particule& q = *(pixel - k);
            q.intensity -= float(unsigned(gameRandomNumbers.nextAfter(4)) % 2u);
            nearlyOut = nearlyOut || q.intensity < 2;
            ++k;
            continue;
        }
        std::size_t n = std::min(ready, count - k);
        const std::int32_t* words = gameRandomNumbers.take(int(5 * n));
        for (std::size_t j = 0; j < n; ++j) {
            particule& q = *(pixel - (k + j));
            q.intensity -= float(unsigned(gameRandomState::number(words[5 * j + 4])) % 2u);
            nearlyOut = nearlyOut || q.intensity < 2;
        }
        k += n;
    }
    if (count == 1)
        return newest.intensity < 1;
    if (nearlyOut)
        for (std::size_t k = 0; k < count; ++k)
            (pixel - k)->run = 0;
    return false;
}

// Unseen, wind, ghosts, puffs and debris only fade, by their own rule.
bool faded(particule& p)
{
    switch (p.kind) {
    case particleKind::wind:
        return windFaded(p);
    case particleKind::deadHero:
        return ghostFaded(p);
    case particleKind::arrowPuff:
        return puffFaded(p);
    case particleKind::creeperDebris:
        return debrisFaded(p);
    default:
        return true;
    }
}

// One frame of a particle among the level's when nobody looks at them (a
// run without a window): only what decides when it finishes is kept. The
// newest particle of a run (see particleStore::push_front) ages for the
// whole run; a fire's draws turn it and are only seen: the newest fire goes
// past the whole run's draws.
bool stepUnseen(particule& p, std::size_t& along, particleStore& particles)
{
    along = p.run;
    switch (p.kind) {
    case particleKind::fire:
        gameRandomNumbers.skip(int(p.run) + 1);
        return fireAged(p);
    case particleKind::treeBurst:
        return pixelsDimmed(p, particles);
    case particleKind::accelerator:
        return accAged(p);
    case particleKind::clonerSpark:
    case particleKind::glassSpark:
        return cloneurAged(p);
    case particleKind::heroSpark:
        return laserOnHeroAged(p);
    case particleKind::wind:
    case particleKind::deadHero:
    case particleKind::arrowPuff:
    case particleKind::creeperDebris:
        return faded(p);
    }
    return true;
}

// In how many frames a particle finishes by its own rule, unseen: counted
// out for those fading or aging by fixed steps, stepped on a copy for the
// others; 0 when that is beyond the calendar or never.
long framesLeft(const particule& p)
{
    switch (p.kind) {
    case particleKind::fire:
        return std::max(1L, 91L - p.age);
    case particleKind::accelerator:
        return std::max(1L, long(p.age));
    case particleKind::clonerSpark:
    case particleKind::glassSpark:
        return std::max(1L, 21L - p.age);
    case particleKind::heroSpark:
        return std::max(1L, 61L - p.age);
    case particleKind::treeBurst:
        return 0;
    default:
        break;
    }
    particule copy = p;
    for (long frames = 1; frames <= particleCalendar::span; ++frames)
        if (faded(copy))
            return frames;
    return 0;
}

// Unseen, every particle leaves the block for the calendar but the tree's
// pixels, and a fire newer than a pixel (its turn is drawn before the pixel's
// numbers).
particleCalendar::entry filing(const particule& p, bool olderPixels)
{
    particleCalendar::entry e;
    bool drawing = p.kind == particleKind::fire;
    if (drawing && olderPixels)
        return e;
    long frames = framesLeft(p);
    if (frames <= particleCalendar::span) {
        e.frames = int(frames);
        e.drawing = drawing;
    }
    return e;
}

} // namespace

bool particule::step()
{
    switch (kind) {
    case particleKind::fire:
        settle();
        fireFlight(*this);
        fireTurn(*this);
        return fireAged(*this);
    case particleKind::accelerator:
        settle();
        accFlight(*this);
        return accAged(*this);
    case particleKind::wind: {
        settle();
        windFlight(*this);
        bool finished = windFaded(*this);
        windTint(*this);
        return finished;
    }
    case particleKind::treeBurst:
        return arbreBossParticuleStep(*this);
    case particleKind::deadHero:
        return particuleDeadStep(*this);
    case particleKind::arrowPuff:
        return particuleArrowStep(*this);
    case particleKind::creeperDebris:
        return particuleCreeperExplosionStep(*this);
    case particleKind::clonerSpark:
        settle();
        cloneurFlight(*this, true);
        return cloneurAged(*this);
    case particleKind::glassSpark:
        settle();
        laserOnGlassFlight(*this, true);
        return cloneurAged(*this);
    case particleKind::heroSpark:
        settle();
        laserOnHeroFlight(*this, true);
        return laserOnHeroAged(*this);
    }
    return true;
}

void particule::settle()
{
    if (behind == 0)
        return;
    switch (kind) {
    case particleKind::fire:
        for (; behind > 0; --behind)
            fireFlight(*this);
        break;
    case particleKind::accelerator:
        for (; behind > 0; --behind)
            accFlight(*this);
        break;
    case particleKind::wind:
        for (; behind > 0; --behind)
            windFlight(*this);
        windTint(*this);
        break;
    case particleKind::clonerSpark:
        for (; behind > 0; --behind)
            cloneurFlight(*this, behind == 1);
        break;
    case particleKind::glassSpark:
        for (; behind > 0; --behind)
            laserOnGlassFlight(*this, behind == 1);
        break;
    case particleKind::heroSpark:
        for (; behind > 0; --behind)
            laserOnHeroFlight(*this, behind == 1);
        break;
    default:
        break;
    }
    behind = 0;
}

void stepParticules(particleStore& particles, bool seen)
{
    if (seen) {
        particles.removeIf([](particule& p) { return stepLeavingFlights(p); });
    } else {
        particles.fileFresh(filing);
        particles.removeRunsIf(
            [&particles](particule& p, std::size_t& along) { return stepUnseen(p, along, particles); });
    }
    gameRandomNumbers.skip(int(particles.passFiledFrame()));
}
