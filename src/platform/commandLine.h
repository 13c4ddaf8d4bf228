#pragma once
// The one command-line reader of the game and its tools, over getopt_long:
// long options take their value as "--data=DIR" or "--data DIR", options may
// have a one-letter form, and every program has -h/--help and -V/--version.
// A program lists its options in a table; adding an option is adding a row.

#include <functional>
#include <string>
#include <vector>

struct commandOption {
    const char* name;      // long name without the dashes, e.g. "data"
    char letter;           // one-letter form, 0 when there is none
    const char* valueName; // the value's name in the usage, e.g. "DIR"; null for an option without a value
    const char* help;      // one line for --help
    // Takes the value (empty for an option without one). On a bad value it
    // sets the message and returns false.
    std::function<bool(const std::string& value, std::string& error)> take;
};

struct commandLine {
    const char* program;  // "pellomir"
    const char* operands; // shown after the options in the usage, e.g. "LEVEL"; "" for none
    const char* summary;  // what the program does, one line for --help
    std::vector<commandOption> options;
};

// Reads the arguments in order; the words that are not options (in any place,
// and every word after "--") go to operands. Returns -1 when the program goes
// on, else the status to end with: 0 once --help or --version is printed on
// standard output, 2 once a message and the usage line are printed on
// standard error.
int readCommandLine(const commandLine& line, int argc, char** argv, std::vector<std::string>& operands);

// "usage: pellomir [-h] [-V] [--data DIR] ... OPERANDS", every option listed.
std::string usageLine(const commandLine& line);

// Prints "PROGRAM: MESSAGE" and the usage line on standard error; returns 2.
int commandLineError(const commandLine& line, const std::string& message);

// Takes for the common rows: an option's value into a string, or a flag.
std::function<bool(const std::string&, std::string&)> storeValue(std::string& into);
std::function<bool(const std::string&, std::string&)> setFlag(bool& flag);
