#include "content/niveau.h"

#include "content/levelFile.h"
#include "content/levelKeywords.h"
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

// Reads the level's text; false, with a message naming the file, when it
// cannot be opened or breaks a limit.
bool readLevelText(const std::string& path, std::string& bytes)
{
    switch (readBounded(path, maxLevelBytes, bytes)) {
    case boundedRead::missing:
        std::cerr << "Impossible d'ouvrir le fichier ! " << path << std::endl;
        return false;
    case boundedRead::notAFile:
        std::cerr << "Level " << path << ": it is " << whatIsThere(path) << "; not loaded" << std::endl;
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
    std::vector<std::vector<std::string>> lines;
    std::string text;
    while (std::getline(file, text)) {
        std::vector<std::string> tokens = splitString(text);
        if (!tokens.empty())
            lines.push_back(std::move(tokens));
    }
    // The large sceneries are kept only while a level shows them (its decors,
    // and the charging seat's picture that lights up over the scene); the
    // others go before the decors read theirs, so that two levels' sceneries
    // are never held at once.
    std::vector<const picture*> shown;
    for (const std::vector<std::string>& tokens : lines)
        if (tokens[0] == "d0" || tokens[0] == "d1")
            shown.push_back(decorPicture(intField(tokens, 3)));
        else if (tokens[0] == "special" && intField(tokens, 1) == chargingZoneEvent)
            shown.push_back(&img_arbreDecorsEndBack2);
    keepOnlySceneries(shown);
    // Whatever was kept of the frames drawn before shows other layers.
    backdrop = keptBackdrop();
    for (const std::vector<std::string>& tokens : lines)
        if (const levelKeyword* keyword = findKeyword(tokens[0]))
            keyword->build(*this, tokens);

    // The boss tree bursts into its own pixels: they are read with the
    // level, not in the frame of the burst.
    for (const special& event : specials)
        if (event.type == bossEvent)
            img_sapin.pixels();

    setImage(background, img_background);
    finished = false;
    quit = false;
    restart = false;
    if (!heroes.empty()) {
        cameraX = truncToInt(heroes[currentHero].rect.x1);
        cameraY = truncToInt(heroes[currentHero].rect.y1);
    }
}
