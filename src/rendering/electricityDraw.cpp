#include "content/niveau.h"

#include "geometry/collision.h"
#include "geometry/gameRandom.h"
#include "platform/effectsVolume.h"
#include "platform/gameWindow.h"
#include "platform/glowBlend.h"
#include "platform/ressource.h"
#include "rendering/sceneDraw.h"
#include "rendering/shapeDraw.h"
#include "simulation/boltStep.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <cmath>

void drawElectricities(level& scene)
{
    // Most levels have no arcs: no post to set up.
    if (scene.electricities.empty())
        return;
    // Without pixels the posts are only counted, as the window counts a
    // sprite of their picture: no sprite is built.
    std::optional<sf::Sprite> post;
    const sf::Texture* postPicture = nullptr;
    if (screen.drawsPixels()) {
        post.emplace();
        setImage(*post, img_electricitySupport);
    } else {
        postPicture = img_electricitySupport.texture();
    }
    for (electricity& arc : scene.electricities) {
        // The posts show whether the arc is live or not.
        if (post) {
            post->setPosition(float(arc.x1) - 8.f, float(arc.y1) - 8.f);
            screen.draw(*post);
            post->setPosition(float(arc.x2) - 8.f, float(arc.y2) - 8.f);
            screen.draw(*post);
        } else {
            screen.countOnly(postPicture, sf::BlendAlpha, true, 2);
        }
        if (arc.live(scene.frameCount)) {
            // The crackle starts once when the arc goes live.
            if (!arc.soundOn) {
                scene.deviceVoices.keepLoop(&arc, SB_electricity, sf::Vector2f(float(arc.x1), float(arc.y1)),
                                            sf::Vector2f(float(arc.x2), float(arc.y2)), true);
                arc.soundOn = true;
                scene.noteSound(SB_electricity);
            }
            line between(float(arc.x1), float(arc.y1), float(arc.x2), float(arc.y2));
            for (hero& h : scene.heroes)
                if (isCollision(h.rect.increase(10.f, 10.f), between)) {
                    h.loseLife(4);
                    scene.heroHurt();
                }
            for (int bolt = 0; bolt < 3; ++bolt)
                scene.draw_electricity(arc.x1, arc.y1, arc.x2, arc.y2);
        } else if (arc.soundOn) {
            scene.deviceVoices.keepLoop(&arc, SB_electricity, {}, {}, false);
            arc.soundOn = false;
        }
    }
}

namespace {

// The glow reaches 9 + 9 pixels from the segment: a step is drawn when its
// larger x plus 18 is at least the view's left side, its smaller x minus 18
// at most the right side, and likewise in y (in doubles, where whole pixels
// and the reach are exact). For whole pixels these are bounds on the
// coordinates themselves: x + 18 >= left exactly when x >= ceil(left) - 18.
// A side out of the int range (or not a number) lets every x, or none, by.
struct viewReach {
    long long left, right, top, bottom;
};
long long leastReaching(double side)
{
    if (std::isnan(side) || side > 1e10)
        return LLONG_MAX;
    if (side < -1e10)
        return LLONG_MIN;
    return (long long)std::ceil(side) - 18;
}
long long mostReaching(double side)
{
    if (std::isnan(side) || side < -1e10)
        return LLONG_MIN;
    if (side > 1e10)
        return LLONG_MAX;
    return (long long)std::floor(side) + 18;
}
viewReach reachOf(const sf::FloatRect& view)
{
    return {leastReaching(view.left), mostReaching(view.left + view.width), leastReaching(view.top),
            mostReaching(view.top + view.height)};
}
bool nearView(const viewReach& view, boltPoint a, boltPoint b)
{
    return std::max(a.x, b.x) >= view.left && std::min(a.x, b.x) <= view.right && std::max(a.y, b.y) >= view.top &&
           std::min(a.y, b.y) <= view.bottom;
}

// lineHasLength for whole-pixel ends: ints become floats with at most 32
// bits of magnitude, so the squared length can neither overflow nor be lost
// below the smallest float, and it is 0 exactly when the floats are equal.
bool hasLength(boltPoint a, boltPoint b)
{
    return float(a.x) != float(b.x) || float(a.y) != float(b.y);
}

// A step's glow is four bands 3, 5, 7 and 9 pixels wide, each with a fainter
// border as wide as itself, added to what lies under them; its core is an
// opaque line 2 pixels wide over them.
sf::Color band(int width)
{
    return sf::Color(242, 224, 58, sf::Uint8(20 - width));
}
sf::Color border(int width)
{
    return sf::Color(232, 214, 48, sf::Uint8(10 - width));
}
const sf::Color core(252, 234, 68, 255);

} // namespace

void level::draw_electricity(int x1, int y1, int x2, int y2)
{
    const sf::View& current = screen.getView();
    viewReach view = reachOf(sf::FloatRect(current.getCenter() - current.getSize() / 2.f, current.getSize()));
    // A random walk of 9-pixel steps from the first post towards the second.
    // The steps out of sight are walked (they draw their random numbers) but
    // not drawn.
    // The plain drawing, which the pixel tests hold the game's drawing to,
    // draws each step as two calls: the glow added, the core over it.
    bool twoBlends = screen.plainDrawing();
    bool pixels = screen.drawsPixels();
    std::size_t counted = 0;
    // Without pixels, a bolt wholly out of the view's reach is only walked,
    // and one wholly within it counts each step that has a length.
    boltBox bolt;
    if (!pixels && boltBounds(x1, y1, x2, y2, bolt)) {
        if (bolt.right < view.left || bolt.left > view.right || bolt.bottom < view.top || bolt.top > view.bottom) {
            walkBolt(x1, y1, x2, y2, [](boltPoint, boltPoint) {});
            screen.countOnly(nullptr, blendAddOrCover, true, counted);
            return;
        }
        if (!twoBlends && bolt.left >= view.left && bolt.right <= view.right && bolt.top >= view.top &&
            bolt.bottom <= view.bottom) {
            walkBolt(x1, y1, x2, y2, [&counted](boltPoint a, boltPoint b) { counted += hasLength(a, b); });
            screen.countOnly(nullptr, blendAddOrCover, true, counted);
            return;
        }
    }
    std::vector<sf::Vertex> glow, line;
    walkBolt(x1, y1, x2, y2, [&](boltPoint a, boltPoint b) {
        if (!nearView(view, a, b))
            return;
        if (!pixels) {
            // Only the draws count: the glow's bands and the core share a
            // step's ends, and a step is drawn when they have a length. One
            // blend's draws in a row count as one run, so they are counted
            // at the end.
            if (!hasLength(a, b))
                return;
            if (twoBlends) {
                screen.countOnly(nullptr, sf::BlendAdd, true);
                screen.countOnly(nullptr, sf::BlendAlpha, true);
            } else {
                ++counted;
            }
            return;
        }
        float ax = float(a.x), ay = float(a.y), bx = float(b.x), by = float(b.y);
        if (twoBlends) {
            for (int j = 3; j <= 9; j += 2)
                appendLine(glow, ax, ay, bx, by, float(j), band(j), float(j), border(j));
            drawTriangles(glow, sf::BlendAdd);
            appendLine(line, ax, ay, bx, by, 2.f, core);
            drawTriangles(line, sf::BlendAlpha);
        } else {
            // Glow and core in one call, in the same order.
            for (int j = 3; j <= 9; j += 2)
                appendAddedLine(line, ax, ay, bx, by, float(j), addedColour(band(j)), float(j),
                                addedColour(border(j)));
            appendLine(line, ax, ay, bx, by, 2.f, core);
            drawTriangles(line, blendAddOrCover);
        }
    });
    screen.countOnly(nullptr, blendAddOrCover, true, counted);
}
