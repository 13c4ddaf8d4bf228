#pragma once
#include <functional>
#include <string>

class musicPlayer;
class inputScript;
class level;

// How one attempt at a level ended, weighed in the order finished, quit,
// restart.
enum class levelOutcome { finished, finishedThenQuit, quit, restart };

// Plays one attempt at the level in its file: a fresh level, its music chosen,
// then music step, level step, level draw and display at 30 frames per second
// until a flag is raised; a finished level ends with the short finish beat
// (unless the player quit with it). music may be null. With recording given,
// the actions held in each frame, as the step read them (a tap shorter than a
// frame counts), are added to it frame by frame under their script keys.
// afterFrame, when given, runs after every displayed frame (tests; a level
// played alone does its warming up and reading there). With soundsFirst, the
// effects the level may play are decoded before its first frame (where
// sounds are heard), not midway through it.
levelOutcome playLevel(const std::string& path, musicPlayer* music, inputScript* recording = nullptr,
                       const std::function<void(const level&)>& afterFrame = {}, bool soundsFirst = true);
