#pragma once
// The boss fight: the fir tree fires the level's arrow launchers in volleys,
// burns the heroes at its foot, and bursts once six fires burn on it.

class level;
class special;

// Runs one frame of the boss event. True when the tree has burst: the caller
// then removes the event from the level's specials.
bool stepBoss(level& lvl, special& event);
