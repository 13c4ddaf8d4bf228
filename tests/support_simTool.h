#pragma once
// Runs the programs of the game folder (pellomir-sim, pellomir-check, the
// game), for the tests of their command lines.

#include <string>

struct toolRun {
    int status = -1;
    std::string output; // standard output
    std::string errors; // standard error
};

// Runs pellomir-sim with these (shell-quoted) arguments; prefix goes before
// the command, for example "env -u DISPLAY".
toolRun runSimTool(const std::string& arguments, const std::string& prefix = "");
// The same for another program of the game folder (pellomir, pellomir-check).
toolRun runGameTool(const std::string& program, const std::string& arguments, const std::string& prefix = "");
