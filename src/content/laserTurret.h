#pragma once
#include <SFML/Graphics.hpp>

// How a turret turns, as level files number it.
enum turretMode : int {
    turretFixed = 0,    // keeps its angle
    turretTurning = 1,  // turns by speed degrees per frame
    turretSwinging = 2, // swings 45 degrees to either side of baseAngle
};

// A laser emitter; its beam starts at the pivot (x, y).
class laserTurret {
public:
    int x = 0;
    int y = 0;
    int angle = 0; // beam direction, degrees counter-clockwise
    int supportX = 0; // other end of the support line
    int supportY = 0;
    int mode = turretFixed; // a turretMode; any other value stays fixed
    int speed = 0; // degrees per frame
    int phase = 0; // swing phase, degrees
    int baseAngle = 0;
    sf::Sprite sprite; // img_turret, origin (10, 3)

    laserTurret(int x_, int y_, int angle_, int supportX_, int supportY_, int mode_, int speed_);
    void draw();
    // Turns the turret for the next frame, after its beam has been drawn.
    void updateAngle();
};
