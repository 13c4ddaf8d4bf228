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
};

const std::vector<artEntry>& artTable();
