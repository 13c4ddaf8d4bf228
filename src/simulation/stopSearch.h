#pragma once
// The stop searches that keep moving things out of obstacles: a trial
// distance starts at the speed and steps by one pixel back towards zero until
// the position is free.

#include "geometry/collision.h"

// A search gives up after this many trials and the thing stays where it is on
// that axis. Ten thousand pixels is far more than any search in a real level
// needs (a hero put inside a block leaves it in as many trials as the block is
// wide); it only ends searches that would never end, such as inside a block
// millions of pixels wide, or at coordinates where one pixel no longer counts.
constexpr int maxStopTrials = 10000;

// The hero's and the falling block's search: it may pass zero and go on in the
// opposite direction until a free position is found.
template <class Free>
float stopSearch(float speed, Free isFree)
{
    float t = speed;
    int step = sign(speed);
    for (int trial = 0; trial < maxStopTrials; ++trial) {
        t -= step;
        if (isFree(t))
            return t;
    }
    return 0.f;
}

// The movable and glass blocks' search: it never passes zero, so a block that
// cannot move at all along an axis gets speed 0 on it.
template <class Free>
float boundedStopSearch(float speed, Free isFree)
{
    float t = speed;
    int step = sign(speed);
    for (int trial = 0; trial < maxStopTrials; ++trial) {
        t -= step;
        if (speed * t <= 0)
            return 0.f;
        if (isFree(t))
            return t;
    }
    return 0.f;
}
