/*
 * Turns a table of options into the form getopt_long needs, scans the arguments and hands each
 * value to its option's take function. Help, usage and error messages draw on the same table, so
 * an added option shows up there by itself. readCommandLine returns -1 when the scan reached its
 * end, and otherwise an exit status: 0 after help or version, 2 after an error. Operands are added
 * only once every option has been accepted.
 */
#include "platform/commandLine.h"

#include <getopt.h>

#include <iostream>
#include <map>

namespace {

// Option codes above every character, so that options without a letter
// never collide with one.
const int firstCode = 256;
// Shared by the short and long forms, so that -h and --help take the same branch.
const int helpCode = 'h', versionCode = 'V';

std::string optionName(const commandOption& o)
{
    return std::string("--") + o.name;
}

void printHelp(const commandLine& line)
{
    std::cout << usageLine(line) << "\n" << line.summary << "\n\n";
    auto row = [](const std::string& left, const char* help) {
        // The help starts at column 26, counting the two leading spaces; a longer left part gets
        // two spaces instead, so the texts never touch.
        std::string padded = "  " + left;
        if (padded.size() < 26)
            padded.resize(26, ' ');
        else
            padded += "  ";
        std::cout << padded << help << "\n";
    };
    row("-h, --help", "show this help and exit");
    row("-V, --version", "show the version and exit");
    for (const commandOption& o : line.options) {
        // Four spaces take the place of "-x, " to keep the long names in line.
        std::string left = o.letter ? std::string("-") + o.letter + ", " : std::string("    ");
        left += optionName(o);
        if (o.valueName)
            left += std::string(" ") + o.valueName;
        row(left, o.help);
    }
}

} // namespace

std::string usageLine(const commandLine& line)
{
    std::string text = std::string("usage: ") + line.program + " [-h] [-V]";
    for (const commandOption& o : line.options) {
        text += " [";
        if (o.letter)
            text += std::string("-") + o.letter + "|";
        text += optionName(o);
        if (o.valueName)
            text += std::string(" ") + o.valueName;
        text += "]";
    }
    if (line.operands && *line.operands)
        text += std::string(" ") + line.operands;
    return text;
}

int commandLineError(const commandLine& line, const std::string& message)
{
    std::cerr << line.program << ": " << message << "\n" << usageLine(line) << "\n";
    return 2;
}

int readCommandLine(const commandLine& line, int argc, char** argv, std::vector<std::string>& operands)
{
    // ':' first: a missing value is told apart from an unknown option.
    std::string letters = ":hV";
    std::vector<option> longOptions;
    std::map<int, const commandOption*> byCode;
    longOptions.push_back({"help", no_argument, nullptr, helpCode});
    longOptions.push_back({"version", no_argument, nullptr, versionCode});
    for (std::size_t i = 0; i < line.options.size(); ++i) {
        const commandOption& o = line.options[i];
        // An option without a letter is numbered by its place: the third (i = 2) gets 258.
        int code = o.letter ? o.letter : firstCode + int(i);
        int hasValue = o.valueName ? required_argument : no_argument;
        longOptions.push_back({o.name, hasValue, nullptr, code});
        byCode[code] = &o;
        if (o.letter) {
            letters += o.letter;
            if (o.valueName)
                letters += ':';
        }
    }
    // getopt_long finds the end of the table by this zero entry.
    longOptions.push_back({nullptr, 0, nullptr, 0});

    opterr = 0; // the messages below say it in the game's words
    optind = 0; // 0 starts a fresh scan, also when a test reads several lines
    for (;;) {
        int code = getopt_long(argc, argv, letters.c_str(), longOptions.data(), nullptr);
        if (code == -1)
            break;
        if (code == helpCode) {
            printHelp(line);
            return 0;
        }
        if (code == versionCode) {
            std::cout << line.program << " " << PELLOMIR_VERSION << "\n";
            return 0;
        }
        if (code == ':') {
            auto it = byCode.find(optopt);
            std::string name = it != byCode.end() ? optionName(*it->second) : std::string("-") + char(optopt);
            return commandLineError(line, "option '" + name + "' needs a value");
        }
        if (code == '?') {
            // optopt is 0 for an unknown long name, but holds the option's code when a long option
            // that takes no value was given one.
            auto it = byCode.find(optopt);
            if (optopt != 0 && it != byCode.end())
                return commandLineError(line, "option '" + optionName(*it->second) + "' takes no value");
            // "--help=x": the long form was recognised, so its value is the fault.
            std::string typed = argv[optind - 1];
            if ((optopt == helpCode || optopt == versionCode) && typed.compare(0, 2, "--") == 0)
                return commandLineError(line, std::string("option '--") +
                                                  (optopt == helpCode ? "help" : "version") + "' takes no value");
            // An unknown letter may sit inside a group such as -xz, so it is named from optopt,
            // not from the argument. An unknown "--foo=3" is cut to "--foo".
            std::string word = optopt != 0 ? std::string("-") + char(optopt) : typed;
            std::size_t equals = word.find('=');
            if (equals != std::string::npos)
                word.resize(equals);
            return commandLineError(line, "unknown option '" + word + "'");
        }
        const commandOption& o = *byCode.at(code);
        // "--data=" names no folder: as good as no value at all.
        if (o.valueName && (!optarg || !*optarg))
            return commandLineError(line, "option '" + optionName(o) + "' needs a value");
        std::string error;
        // A flag passes an empty string. When take refuses, its text in error becomes the message.
        if (o.take && !o.take(optarg ? optarg : "", error))
            return commandLineError(line, error);
    }
    // GNU getopt_long moves operands found between options to the end of argv, so they start at
    // optind.
    for (int i = optind; i < argc; ++i)
        operands.push_back(argv[i]);
    return -1;
}

// The returned function holds a reference, so the string must outlive the option.
std::function<bool(const std::string&, std::string&)> storeValue(std::string& into)
{
    return [&into](const std::string& value, std::string&) {
        into = value;
        return true;
    };
}

// As with storeValue, the flag must outlive the returned function.
std::function<bool(const std::string&, std::string&)> setFlag(bool& flag)
{
    return [&flag](const std::string&, std::string&) {
        flag = true;
        return true;
    };
}
