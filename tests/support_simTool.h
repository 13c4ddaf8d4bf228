#pragma once
// Runs the pellomir-sim tool from the game folder, for the tests of its
// command line.

#include <string>

struct toolRun {
    int status = -1;
    std::string output; // standard output
    std::string errors; // standard error
};

// Runs pellomir-sim with these (shell-quoted) arguments; prefix goes before
// the command, for example "env -u DISPLAY".
toolRun runSimTool(const std::string& arguments, const std::string& prefix = "");
