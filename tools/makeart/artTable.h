#pragma once
// Every picture the generator writes: its file under the game folder, its
// size in pixels, what the game relies on in its layout, and its painter.

#include "canvas.h"

#include <functional>
#include <vector>

struct artEntry {
    const char* path;   // relative to the game folder
    int width, height;  // pixels
    const char* layout; // what the game's drawing relies on
    std::function<void(canvas&)> paint;
    // Scenery of a tree level: the level file whose undrawn solid blocks are
    // painted over the picture, the decor type that places the picture (-1: a
    // scripted scene draws it at (0, 0)) and how much light soaks the wood.
    const char* level = nullptr;
    int decorType = -1;
    float terrainGlow = 0.f;
};

const std::vector<artEntry>& artTable();
