#pragma once
// The short beat between a finished level and the next one: the last frame
// of the level flashes and fades to black while the finish sound rings.

class musicPlayer;
class frozenFrame;

// Frames the beat lasts.
constexpr int finishBeatFrames = 12;

// Plays the beat over the captured last frame, in the view the window has
// now; music may be null. Returns true when the player asked to quit during
// it (closing the window or pressing quit): a key held into the next level
// would count there only once released.
bool playFinishBeat(const frozenFrame& last, musicPlayer* music);
