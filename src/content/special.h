#pragma once
// A scripted level event: a type and the state values of that type.

#include <SFML/Graphics.hpp>

#include <vector>

// The kinds of scripted event, numbered as in level files ("special N").
enum specialType : int {
    holeExitEvent = 0,          // the hero sinks into the hole, after the story panel
    shrinkingEntranceEvent = 1, // the hero comes in large and shrinks to its size
    bossEvent = 2,              // the fir's volleys, its fires and its burst
    windEvent = 3,              // streaks of wind from two strips
    chargingZoneEvent = 4,      // the seat that charges, with its countdown beeps
    endingEvent = 5,            // the closing sequence, driven by its drawing
    particleColumnsEvent = 6,   // rising columns in the tall tree level
};

// Where each kind keeps its state in `values`.
namespace holeSlot {
enum : int { counter, sinking, size }; // frames waited (or sinking), 0 or 1, size in percent
}
namespace entranceSlot {
enum : int { frames, scale }; // frames so far, scale in percent
}
namespace bossSlot {
enum : int { timer, pattern, shot, delay };
}
namespace chargeSlot {
enum : int { counter, nextBeep, beepInterval }; // hero-frames in the seat, frames to the next beep
}
namespace endingSlot {
enum : int { fade, panelX, phase, panelY, opacity, brightness };
}
namespace columnsSlot {
enum : int { frames };
}

class special {
public:
    int type = 0; // a specialType; other numbers do nothing
    std::vector<int> values;
    std::vector<sf::Sprite> sprites; // unused by the step

    explicit special(int type_);
};
