// levelsheet: lays pictures of levels out on one PNG, each scaled to fit its
// cell and labelled with its file name, in the order given: the contact sheet
// of the level review (see level-sheet.sh).
//
//   levelsheet OUT.png PICTURE...
#include "canvas.h"
#include "pixelfont.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int cellW = 600, cellH = 400, label = 24, gap = 12, columns = 3;

std::string baseName(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

// Nearest-sample copy of img scaled by s, top-left at (x, y).
void drawScaled(canvas& dst, const sf::Image& img, int x, int y, float s)
{
    int w = int(float(img.getSize().x) * s), h = int(float(img.getSize().y) * s);
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            sf::Color p = img.getPixel(unsigned(float(dx) / s), unsigned(float(dy) / s));
            dst.put(x + dx, y + dy, rgb8(p.r, p.g, p.b));
        }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: levelsheet OUT.png PICTURE...\n");
        return 2;
    }
    int count = argc - 2;
    int rows = (count + columns - 1) / columns;
    canvas sheet(columns * (cellW + gap) + gap, rows * (cellH + label + gap) + gap);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.put(x, y, rgb8(34, 34, 40));
    int status = 0;
    for (int i = 0; i < count; ++i) {
        std::string path = argv[i + 2];
        int x = gap + (i % columns) * (cellW + gap), y = gap + (i / columns) * (cellH + label + gap);
        drawText(sheet, x, y + 4, std::to_string(i + 1) + ". " + baseName(path), 2, rgb8(230, 230, 236));
        sf::Image img;
        if (!img.loadFromFile(path) || img.getSize().x == 0) {
            drawText(sheet, x, y + label + 8, "no picture", 2, rgb8(255, 120, 90));
            status = 1;
            continue;
        }
        float s = std::min(float(cellW) / float(img.getSize().x), float(cellH) / float(img.getSize().y));
        drawScaled(sheet, img, x, y + label, std::min(s, 1.f));
    }
    if (!sheet.toImage().saveToFile(argv[1])) {
        std::fprintf(stderr, "levelsheet: cannot write %s\n", argv[1]);
        return 2;
    }
    return status;
}
