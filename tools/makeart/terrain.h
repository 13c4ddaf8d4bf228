#pragma once
// The ground of the tree levels: their walls, floors and ledges are undrawn
// solid blocks ("nd" lines), and each level's back scenery paints them as the
// tree's own wood, exactly where they stand.

#include "canvas.h"

#include <string>
#include <vector>

struct solidBox {
    int x, y, w, h; // level pixels: x to x + w - 1, y to y + h - 1
};

struct levelTerrain {
    int originX = 0, originY = 0; // level position of the picture's top-left corner
    std::vector<solidBox> solids;
};

// Reads the undrawn solid blocks of a level file and the place of its back
// decor of the given type (a negative type: the picture lies at (0, 0)).
// False, with a message, when the file cannot be read or draws no such decor
// behind the play.
bool readLevelTerrain(const std::string& path, int decorType, levelTerrain& out, std::string& error);

// Paints the solids over the picture as living wood: grain along each piece,
// a lit, mossy top edge where the hero stands, bark on the sides and rootlets
// hanging from the undersides. glow 0 to 1 soaks the wood in warm light.
void paintTerrain(canvas& c, const levelTerrain& terrain, unsigned seed, float glow = 0.f);
