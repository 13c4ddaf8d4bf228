#pragma once
// Where pellomir --level FILE --record SCRIPT writes its recording: settled
// before the window opens, so that a path that would lose a file or cannot be
// written is told at once rather than after the attempt.

#include <string>

// The first words of the comment that opens every script the recorder
// writes (after '# ').
extern const char* const recordingHeader;

// True when recordPath may receive the recording: it is not the level itself
// (also through a link), it does not hold a file other than an earlier
// recording (an empty file is fine), and it can be opened for writing (it is
// created when missing). Otherwise false with the reason.
bool prepareRecordTarget(const std::string& levelPath, const std::string& recordPath, std::string& error);
