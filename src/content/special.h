#pragma once
// A scripted level event: a type and the state values of that type.

#include <SFML/Graphics.hpp>

#include <vector>

class special {
public:
    int type = 0;
    std::vector<int> values;
    std::vector<sf::Sprite> sprites; // unused by the step

    explicit special(int type_);
};
