#include "content/niveau.h"

#include "content/levelFile.h"
#include "geometry/numeric.h"
#include "platform/boundedRead.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"

#include <cctype>
#include <iostream>
#include <sstream>

level::level()
{
    finish = finishBlock();
    view = sf::View(sf::FloatRect(0.f, 0.f, 1000.f, 1000.f));
}

level::~level()
{
    screen.setView(screen.getDefaultView());
}

namespace {

// The arguments of one level-file line. A number that is missing or cannot be
// read counts as 0: reading never goes past the line's tokens.
class arguments {
public:
    explicit arguments(const std::vector<std::string>& tokens) : m_tokens(tokens) {}

    int integer(std::size_t i) const
    {
        int value = 0;
        if (i < m_tokens.size())
            from_string(value, m_tokens[i], std::dec);
        return value;
    }
    float real(std::size_t i) const
    {
        float value = 0.f;
        if (i < m_tokens.size())
            from_string(value, m_tokens[i], std::dec);
        return value;
    }
    std::size_t size() const { return m_tokens.size(); }

private:
    const std::vector<std::string>& m_tokens;
};

} // namespace

namespace {

// Limits far above any real level (the largest file of the game is under
// 2 KB, its longest line under 100 bytes), so that a file that never ends or
// one runaway line cannot fill the memory or stall the game.
constexpr std::size_t maxLevelBytes = 4u << 20;
constexpr std::size_t maxLevelLineBytes = 1u << 20;

// Reads the level's text; false, with a message naming the file, when it
// cannot be opened or breaks a limit.
bool readLevelText(const std::string& path, std::string& bytes)
{
    switch (readBounded(path, maxLevelBytes, bytes)) {
    case boundedRead::missing:
        std::cerr << "Impossible d'ouvrir le fichier !" << std::endl;
        return false;
    case boundedRead::tooLarge:
        std::cerr << "Level " << path << ": larger than 4 MiB, not loaded" << std::endl;
        return false;
    case boundedRead::ok:
        break;
    }
    std::size_t start = 0, number = 1;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos || start < bytes.size();
         start = end + 1, ++number) {
        if (end == std::string::npos)
            end = bytes.size();
        if (end - start > maxLevelLineBytes) {
            std::cerr << "Level " << path << ": line " << number << " is longer than 1 MiB, level not loaded"
                      << std::endl;
            return false;
        }
    }
    return true;
}

} // namespace

void level::loadFromFile(const std::string& path)
{
    std::string bytes;
    // A file that cannot be opened or breaks a limit reads as a level without lines.
    if (!readLevelText(path, bytes))
        bytes.clear();
    loadFromText(bytes);
}

void level::loadFromText(const std::string& text)
{
    std::istringstream lines(text);
    loadFrom(lines);
}

void level::loadFrom(std::istream& file)
{
    std::string text;
    while (std::getline(file, text)) {
        std::vector<std::string> tokens = splitString(text);
        if (tokens.empty())
            continue;
        const std::string& key = tokens[0];
        arguments a(tokens);
        if (key == "b") {
            blocks.emplace_back(a.integer(1), a.integer(2), a.integer(3), a.integer(4));
        } else if (key == "h") {
            heroes.emplace_back(a.real(1), a.real(2));
            ++heroCount;
        } else if (key == "i") {
            invisibleBlocks.emplace_back(a.integer(1), a.integer(2), a.integer(3), a.integer(4));
        } else if (key == "f") {
            fallingBlocks.emplace_back(float(a.integer(1)), float(a.integer(2)));
        } else if (key == "m") {
            movableBlocks.emplace_back(a.integer(1), a.integer(2));
        } else if (key == "mm") {
            movingBlocks.emplace_back(a.integer(1), a.integer(2), a.integer(3), a.integer(4), a.real(5),
                                      a.real(6));
        } else if (key == "e") {
            finish = finishBlock(a.integer(1), a.integer(2), a.integer(3), a.integer(4));
        } else if (key == "v") {
            viewMinX = a.integer(1);
            viewMinY = a.integer(2);
            viewMaxX = a.integer(3);
            viewMaxY = a.integer(4);
            view.setSize(640.f, 480.f);
            screen.setView(view);
            viewInstalled = true;
        } else if (key == "l") {
            laserTurrets.emplace_back(a.integer(1), a.integer(2), a.integer(3), a.integer(4), a.integer(5),
                                      a.integer(6), a.integer(7));
        } else if (key == "g") {
            glasses.emplace_back(a.integer(1), a.integer(2));
        } else if (key == "nd") {
            blocks.emplace_back(a.integer(1), a.integer(2), a.integer(3), a.integer(4), false);
        } else if (key == "t") {
            teleporters.emplace_back(a.integer(1), a.integer(2), a.integer(3), a.integer(4), a.integer(5),
                                     a.integer(6));
            smoothCamera = false;
        } else if (key == "elec") {
            electricities.emplace_back(a.integer(1), a.integer(2), a.integer(3), a.integer(4), a.real(5),
                                       a.integer(6), a.integer(7));
        } else if (key == "clone") {
            cloneurs.emplace_back(a.integer(1), a.integer(2), a.integer(3), a.integer(4));
        } else if (key == "d0") {
            decorsBack.emplace_back(a.integer(1), a.integer(2), a.integer(3));
        } else if (key == "d1") {
            decorsFront.emplace_back(a.integer(1), a.integer(2), a.integer(3));
        } else if (key == "staticMiroir") {
            staticMiroirs.emplace_back(a.integer(1), a.integer(2), a.integer(3), a.integer(4), a.integer(5),
                                       a.integer(6));
        } else if (key == "creeper") {
            creepers.emplace_back(a.integer(1), a.integer(2));
        } else if (key == "arrowLauncher") {
            float x = a.real(1), y = a.real(2);
            arrowLaunchers.emplace_back(x, y, a.real(3));
            // The launcher is solid: an undrawn square under it.
            blocks.emplace_back(truncToInt(x), truncToInt(y), 32, 32, false);
        } else if (key == "arrowLauncherDetector") {
            int x = a.integer(1), y = a.integer(2), w = a.integer(3), h = a.integer(4);
            arrowLauncherDetectors.emplace_back(x, truncToInt(double(x) + w), y, truncToInt(double(y) + h),
                                                a.integer(5), a.integer(6));
        } else if (key == "pincette") {
            pincettes.emplace_back();
        } else if (key == "textpopup") {
            textpopups.emplace_back(a.integer(1));
        } else if (key == "special") {
            specials.emplace_back(a.integer(1));
        } else if (key == "detector") {
            int x = a.integer(1), y = a.integer(2), w = a.integer(3), h = a.integer(4);
            detectors.emplace_back(x, y, truncToInt(double(x) + w), truncToInt(double(y) + h));
        } else if (key == "pic") {
            std::vector<int> ids;
            for (std::size_t i = 6; i < a.size(); ++i)
                ids.push_back(a.integer(i));
            pics.emplace_back(a.integer(1), a.integer(2), a.integer(3), a.integer(4), a.integer(5), ids);
        } else if (key == "accelerateur") {
            int x = a.integer(1), y = a.integer(2), w = a.integer(3), h = a.integer(4);
            accelerateurs.emplace_back(float(x), float(y), float(double(x) + w), float(double(y) + h),
                                       float(a.integer(5)), float(a.integer(6)), a.real(7));
        } else if (key == "bouton") {
            boutons.emplace_back(a.integer(1), a.integer(2), a.integer(3));
        }
    }

    setImage(background, img_background);
    finished = false;
    quit = false;
    restart = false;
    if (!heroes.empty()) {
        cameraX = truncToInt(heroes[currentHero].rect.x1);
        cameraY = truncToInt(heroes[currentHero].rect.y1);
    }
}
