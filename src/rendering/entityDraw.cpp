#include "block.h"

#include "gameWindow.h"
#include "ressource.h"

void block::draw()
{
    if (!visible)
        return;
    if (!tiled) {
        screen.draw(sprite);
        return;
    }
    // Tiles cycle through the block pictures in drawing order, column by column.
    static picture* const cycle[4] = {&img_block1, &img_block2, &img_block3, &img_block3};
    int x = int(rect.x1), y = int(rect.y1), n = 0;
    for (int i = 0; i < tilesX; ++i)
        for (int k = 0; k < tilesY; ++k) {
            setImage(sprite, *cycle[n++ % 4]);
            sprite.setPosition(float(x + 32 * i), float(y + 32 * k));
            screen.draw(sprite);
        }
}
