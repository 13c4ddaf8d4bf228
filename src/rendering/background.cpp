#include "rendering/sceneDraw.h"

#include "geometry/numeric.h"
#include "platform/gameWindow.h"
#include "rendering/spriteBatch.h"

int backgroundShift(int camera, int period)
{
    if (period <= 0)
        return 0;
    int r = truncToInt(double(camera) / 2.67) % period;
    // Left of 0 the remainder is floored, not truncated: a truncated one would
    // start the first tile inside the view and leave a strip of the previous
    // frame uncovered (the window is never cleared during play).
    return r < 0 ? r + period : r;
}

void tileBackground(sf::Sprite& tile, int period, int cameraX, int cameraY, spriteBatch& batch)
{
    if (period <= 0)
        return;
    // 64-bit positions: far-off cameras can neither wrap nor stall the loop.
    long long x0 = (long long)cameraX - 320 - backgroundShift(cameraX, period);
    long long y0 = (long long)cameraY - 240 - backgroundShift(cameraY, period);
    // Where the last tile lies; the tile is left there, as the loop leaves it.
    long long lastX = x0 + ((long long)cameraX + 319 - x0) / period * period;
    long long lastY = y0 + ((long long)cameraY + 239 - y0) / period * period;
    if (!screen.drawsPixels()) {
        // Every tile is the same picture and blend, so the window counts one
        // draw for all of them.
        tile.setPosition(float(lastX), float(lastY));
        batch.add(tile);
        return;
    }
    // A picture as large as the period tiles as one repeating rectangle.
    const sf::Texture* texture = tile.getTexture();
    if (texture && texture->getSize() == sf::Vector2u(unsigned(period), unsigned(period))) {
        tile.setPosition(float(x0), float(y0));
        bool tiled = screen.drawTiled(tile, int((lastX - x0) / period + 1), int((lastY - y0) / period + 1));
        tile.setPosition(float(lastX), float(lastY));
        if (tiled)
            return;
    }
    for (long long x = x0; x <= (long long)cameraX + 319; x += period)
        for (long long y = y0; y <= (long long)cameraY + 239; y += period) {
            tile.setPosition(float(x), float(y));
            batch.add(tile);
        }
}
