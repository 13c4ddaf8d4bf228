#pragma once
#include <string>

class backgroundMusic;

// How one attempt at a level ended, weighed in the order finished, quit,
// restart.
enum class levelOutcome { finished, finishedThenQuit, quit, restart };

// Plays one attempt at the level in its file: a fresh level, its music chosen,
// then music step, level step, level draw and display at 30 frames per second
// until a flag is raised; a finished level ends with the short finish beat
// (unless the player quit with it). music may be null.
levelOutcome playLevel(const std::string& path, backgroundMusic* music);
