#pragma once
// Helpers of the entity drawing: the tile grid of tiled blocks and platforms,
// and the shake of falling blocks.

#include "content/block.h"
#include "content/wallPictures.h"
#include "platform/picture.h"

#include <SFML/Graphics.hpp>

#include <vector>

// Sideways offset of a shaking falling block at shake step n: a coarse sine
// of period 9 (0, 1, 1.5, 1, 0, -1, -1.5, -1, 0).
float sinusintoide(int n);

// The picture of the tile numbered n (from 0, in drawing order: column by
// column) of a tiled block: block1, block2, block3, block3, then again.
const picture& blockTileImage(long long n);

// Draws tilesX columns of tilesY 32-pixel tiles from (left, top), column by
// column, with the sprite; with cycle set, each tile takes its picture from
// blockTileImage. Only the tiles that meet the window's view are drawn, each
// with the picture it has in the whole grid, so a huge block costs no more
// than the part on screen.
void drawTileGrid(sf::Sprite& sprite, long long left, long long top, int tilesX, int tilesY, bool cycle);

// Draws the walls, in list order, that may light a pixel of the window's
// view, found through their grid; the others would light none. Drawn plainly
// (the pixel tests' way), every wall is drawn as asked.
void drawWalls(std::vector<block>& walls, wallPictures& index);
