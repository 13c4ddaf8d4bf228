#pragma once
// An in-level text panel: pages of translated lines, shown modally the first
// time a hero enters its zone.

#include "geometry/forme.h"

#include <SFML/Graphics.hpp>

#include <string>
#include <vector>

class frozenFrame;
class gameWindow;

class textpopup {
public:
    std::vector<std::vector<std::wstring>> pages; // lines of each page, already translated
    int pageCount = 0;
    rectangle zone; // trigger zone in level pixels
    sf::Text text;  // draws every line
    sf::Sprite icon; // img_decorSpace: press Space

    explicit textpopup(int id);
    // Drawn by the renderer: shows the panel over the frame drawn so far and
    // returns once its last page has been dismissed (or the window is closed).
    void draw(gameWindow& window);
    // The same over a frame captured earlier.
    void draw(gameWindow& window, const frozenFrame& backdrop);
    void drawAux(gameWindow& window, int page);
};
