// The drawing of the terrain: blocks, platforms, falling, pushable, glass and
// invisible blocks.

#include "rendering/entityDraw.h"

#include "content/block.h"
#include "content/fallingBlock.h"
#include "content/glass.h"
#include "content/hero.h"
#include "content/invisibleBlock.h"
#include "content/movableBlock.h"
#include "content/movingBlock.h"
#include "geometry/numeric.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"

#include <algorithm>
#include <cmath>

namespace {

const int tileSize = 32;

// The range of tile indices [first, last] along one axis whose tile (of
// extent pixels from its place) meets the interval [low, high) of the view.
void visibleRange(double low, double high, long long origin, int count, double extent, long long& first,
                  long long& last)
{
    double a = std::floor((low - double(origin) - extent) / tileSize);
    double b = std::floor((high - double(origin)) / tileSize);
    first = a < 0 ? 0 : (a > double(count) ? count : (long long)a);
    last = b < 0 ? -1 : (b >= double(count) ? count - 1 : (long long)b);
}

} // namespace

float sinusintoide(int n)
{
    static const float table[9] = {0.f, 1.f, 1.5f, 1.f, 0.f, -1.f, -1.5f, -1.f, 0.f};
    // Negative steps do not occur in play; they take the floored remainder so
    // that no index leaves the table.
    int i = n % 9;
    return table[i < 0 ? i + 9 : i];
}

const picture& blockTileImage(long long n)
{
    static const picture* const cycle[4] = {&img_block1, &img_block2, &img_block3, &img_block3};
    long long i = n % 4;
    return *cycle[i < 0 ? i + 4 : i];
}

void drawTileGrid(sf::Sprite& sprite, long long left, long long top, int tilesX, int tilesY, bool cycle)
{
    if (tilesX <= 0 || tilesY <= 0)
        return;
    const sf::View& view = screen.getView();
    sf::Vector2f centre = view.getCenter(), size = view.getSize();
    // A tile covers at least its 32-pixel cell, more if its picture is bigger.
    sf::FloatRect bounds = sprite.getLocalBounds();
    double extentX = std::max<double>(tileSize, bounds.width), extentY = std::max<double>(tileSize, bounds.height);
    long long i0, i1, k0, k1;
    visibleRange(centre.x - size.x / 2, centre.x + size.x / 2, left, tilesX, extentX, i0, i1);
    visibleRange(centre.y - size.y / 2, centre.y + size.y / 2, top, tilesY, extentY, k0, k1);
    // Headless, no picture has a texture: the tiles are one run, counted
    // without being placed.
    if (screen.headless()) {
        if (i0 <= i1 && k0 <= k1)
            screen.countOnly(nullptr, sf::BlendAlpha, true, std::size_t((i1 - i0 + 1) * (k1 - k0 + 1)));
        return;
    }
    for (long long i = i0; i <= i1; ++i)
        for (long long k = k0; k <= k1; ++k) {
            if (cycle)
                setImage(sprite, blockTileImage(i * tilesY + k));
            sprite.setPosition(float(left + tileSize * i), float(top + tileSize * k));
            screen.draw(sprite);
        }
}

void block::draw()
{
    // An undrawn block still collides.
    if (!visible)
        return;
    if (!tiled) {
        screen.draw(sprite);
        return;
    }
    drawTileGrid(sprite, truncToInt(rect.x1), truncToInt(rect.y1), tilesX, tilesY, true);
}

void drawWalls(std::vector<block>& walls, wallPictures& index)
{
    if (screen.plainDrawing()) {
        for (block& wall : walls)
            wall.draw();
        return;
    }
    // The view's bounds, turned with it if it is turned.
    const sf::View& view = screen.getView();
    // Unturned (every frame of play) the cosine is exactly 1 and the sine 0.
    const double turn = double(view.getRotation()) * 3.14159265358979323846 / 180.0;
    const double c = turn == 0.0 ? 1.0 : std::fabs(std::cos(turn)), s = turn == 0.0 ? 0.0 : std::fabs(std::sin(turn));
    const double w = view.getSize().x, h = view.getSize().y;
    const double halfW = (c * w + s * h) / 2 + 1, halfH = (s * w + c * h) / 2 + 1;
    const sf::Vector2f centre = view.getCenter();
    for (int i : index.meeting(walls, float(centre.x - halfW), float(centre.y - halfH), float(centre.x + halfW),
                               float(centre.y + halfH)))
        walls[std::size_t(i)].draw();
}

void movingBlock::draw()
{
    if (!tiled) {
        screen.draw(sprite);
        return;
    }
    // Platforms keep their one picture on every tile. Headless the tiles are
    // only counted, which leaves the sprite as it is: no copy is needed.
    if (screen.headless()) {
        drawTileGrid(sprite, truncToInt(rect.x1), truncToInt(rect.y1), tilesX, tilesY, false);
        return;
    }
    sf::Sprite tile = sprite;
    drawTileGrid(tile, truncToInt(rect.x1), truncToInt(rect.y1), tilesX, tilesY, false);
}

void fallingBlock::draw()
{
    // It shakes for the 15 frames after something landed on it.
    if (shakeTimer < 1 || shakeTimer > 15) {
        screen.draw(sprite);
        return;
    }
    float offset = sinusintoide(shakeTimer);
    sprite.move(offset, 0.f);
    screen.draw(sprite);
    sprite.move(-offset, 0.f);
}

void movableBlock::draw()
{
    screen.draw(sprite);
}

void glass::draw()
{
    // Scaled to its size: melting glass shows shorter.
    screen.draw(sprite);
}

void invisibleBlock::draw(hero controlled)
{
    double hx = (double(controlled.rect.x1) + controlled.rect.x2) / 2;
    double hy = (double(controlled.rect.y1) + controlled.rect.y2) / 2;
    double bx = (double(rect.x1) + rect.x2) / 2;
    double by = (double(rect.y1) + rect.y2) / 2;
    double d = std::sqrt((hx - bx) * (hx - bx) + (hy - by) * (hy - by));
    // Fully seen within about 36.6 pixels, gone beyond 130; d = 0 gives
    // infinity, hence full opacity.
    double opacity = 13000 / d - 100;
    int alpha = opacity >= 255 ? 255 : (opacity > 0 ? int(opacity) : 0);
    sprite.setColor(sf::Color(255, 255, 255, sf::Uint8(alpha)));
    screen.draw(sprite);
}
