#pragma once
// An electric arc between two posts, live for the first dutyRatio part of
// every period frames.
class electricity {
public:
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    float dutyRatio = 0.f; // share of each period during which the arc is live
    int period = 0;        // frames
    int phase = 0;         // frames added to the level's frameCount
    bool soundOn = false;  // its crackle (SB_electricity, looping) plays

    electricity(int x1_, int y1_, int x2_, int y2_, float dutyRatio_, int period_, int phase_);
    // The arc's cycle at level time frameCount; an arc whose period is 0 or
    // less never goes live.
    bool live(int frameCount) const;
};
