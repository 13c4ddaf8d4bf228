#include "shell/levelListLoader.h"

#include <fstream>

std::vector<std::string> levelListLoader()
{
    std::vector<std::string> levels;
    std::ifstream file("lvl/LevelList", std::ios::binary);
    if (!file)
        return levels;
    std::string name;
    while (std::getline(file, name))
        levels.push_back("lvl/" + name);
    return levels;
}
