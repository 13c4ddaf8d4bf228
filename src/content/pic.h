#pragma once
#include "geometry/readySegment.h"

#include <SFML/Graphics.hpp>

#include <vector>

// When a spike is out: the number of its pressed detectors compared with its
// threshold, as level files number the comparison.
enum spikeMode : int {
    spikeBelowThreshold = 0,
    spikeAtThreshold = 1,
    spikeAboveThreshold = 2,
};

// A spike that slides out of its base when its detectors say so.
class pic {
public:
    int x = 0; // base point
    int y = 0;
    int angle = 0;     // direction, degrees
    int extension = 0; // how far it is out, pixels
    sf::Sprite sprite; // img_pic (32 x 16), origin (0, 8)
    int threshold = 0;
    int mode = spikeBelowThreshold; // a spikeMode; any other value keeps it in
    std::vector<int> detectorIds; // indices into the level's detectors
    bool slidingOut = false;      // it moved out in the last frame
    // The lethal flanks worked out for this base, angle and extension (they
    // cost a sine and a cosine in two precisions), ready to be tested against
    // every hero; set by the spikes' step.
    struct flanksFor {
        int x, y, angle, extension;
        readySegment first, second;
        // Both flanks' grown bounds together, for a box that both refuse
        // quickly (neither flank flat nor upright): a box beyond them misses both.
        float left, right, top, bottom;
        bool quick;
    };
    bool flanksKnown = false;
    flanksFor flanks{};
    // Where the sprite stands for this base, angle and extension (a sine and
    // a cosine in double otherwise); set by the drawing.
    struct placedFor {
        int x, y, angle, extension;
        sf::Vector2f position;
    };
    bool placeKnown = false;
    placedFor placed{};

    pic(int x_, int y_, int angle_, int threshold_, int mode_, std::vector<int> detectorIds_);
};
