/*
 * Fits a picture into a window and maps window pixels back through the same rectangle.
 */
#include "platform/letterbox.h"

#include <algorithm>
#include <cmath>

sf::IntRect letterbox(sf::Vector2u window, sf::Vector2u picture)
{
    if (picture.x == 0 || picture.y == 0)
        return sf::IntRect(0, 0, int(std::max(window.x, 1u)), int(std::max(window.y, 1u)));
    // A 640 x 480 picture in a 1920 x 1080 window gets the scale 2.25, so it is 1440 x 1080 with
    // left at 240.
    double scale = std::min(double(window.x) / picture.x, double(window.y) / picture.y);
    int width = std::max(1, int(std::lround(picture.x * scale)));
    int height = std::max(1, int(std::lround(picture.y * scale)));
    int left = std::max(0, (int(window.x) - width) / 2);
    int top = std::max(0, (int(window.y) - height) / 2);
    return sf::IntRect(left, top, width, height);
}

sf::Vector2i windowToPicture(sf::Vector2i pixel, sf::Vector2u window, sf::Vector2u picture)
{
    sf::IntRect shown = letterbox(window, picture);
    double x = double(pixel.x - shown.left) * picture.x / shown.width;
    double y = double(pixel.y - shown.top) * picture.y / shown.height;
    // Rounding down makes window pixel 239 there -1, not 0, which would be inside the picture.
    return sf::Vector2i(int(std::floor(x)), int(std::floor(y)));
}
