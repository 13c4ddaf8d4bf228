// The command-line reader shared by the game and its tools: values after '='
// or as the next word, operands anywhere, the built-in --help and --version,
// and a clear message with status 2 for every bad command line.

#include "platform/commandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One parsed command line: the status, the text sent to each stream, and the variables that the
// options write into.
struct readResult {
    int status = 0;
    std::string out, err;
    std::string data, level;
    bool trace = false;
    std::vector<std::string> operands;
};

// Takes the words by value because it puts the program name in front and hands out writable
// pointers into them. The result is declared before the option table, since the table's handlers
// write into its fields while the line is read.
readResult readLine(std::vector<std::string> words)
{
    readResult r;
    commandLine line{"pellomir", "[LEVEL]", "Plays the game.",
                     {
                         {"data", 0, "DIR", "the game folder", storeValue(r.data)},
                         {"level", 'l', "FILE", "one level", storeValue(r.level)},
                         {"trace", 't', nullptr, "print every frame", setFlag(r.trace)},
                         {"frames", 0, "N", "frames to run",
                          [](const std::string& value, std::string& error) {
                              // The message is set even for the accepted value 7. It is printed
                              // only when the handler returns false, so the good case still
                              // expects empty output.
                              error = "--frames needs a number, not '" + value + "'";
                              return value == "7";
                          }},
                     }};
    // This must come before the pointers are collected: growing the vector afterwards could move
    // the strings and leave argv dangling.
    words.insert(words.begin(), "pellomir");
    std::vector<char*> argv;
    // The loop needs a reference, as a pointer into a copy would dangle. An empty word still gives
    // a valid pointer, to its terminator.
    for (std::string& w : words)
        argv.push_back(&w[0]);
    // The closing null is not counted: for --data a x the count passed is 4, while argv holds 5
    // entries.
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    r.status = readCommandLine(line, int(words.size()), argv.data(), r.operands);
    r.out = testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

// Compared whole, so the built-in options, the table's order and the final newline all matter.
const char* const usage = "usage: pellomir [-h] [-V] [--data DIR] [-l|--level FILE] [-t|--trace] [--frames N] [LEVEL]\n";

TEST(CommandLine, valuesAfterAnEqualsSignOrAsTheNextWord)
{
    struct valueCase {
        std::vector<std::string> words;
        std::string data, level;
        bool trace;
        std::vector<std::string> operands;
    } cases[] = {
        {{"--data=/games/p"}, "/games/p", "", false, {}},
        {{"--data", "/games/p"}, "/games/p", "", false, {}},
        {{"--data", "--level"}, "--level", "", false, {}}, // the next word is the value, whatever it is
        {{"-l", "lvl/Level1", "-t"}, "", "lvl/Level1", true, {}},
        {{"-llvl/Level2"}, "", "lvl/Level2", false, {}},
        {{"--dat=x"}, "x", "", false, {}}, // an unambiguous prefix, as GNU programs take it
        {{"a", "--trace", "b"}, "", "", true, {"a", "b"}},
        {{"--", "--data", "-t"}, "", "", false, {"--data", "-t"}},
        {{"--frames", "7"}, "", "", false, {}},
    };
    for (const valueCase& c : cases) {
        readResult r = readLine(c.words);
        std::string shown = c.words.empty() ? "" : c.words[0];
        EXPECT_EQ(r.status, -1) << shown << r.err;
        EXPECT_EQ(r.data, c.data) << shown;
        EXPECT_EQ(r.level, c.level) << shown;
        EXPECT_EQ(r.trace, c.trace) << shown;
        EXPECT_EQ(r.operands, c.operands) << shown;
        EXPECT_EQ(r.out + r.err, "") << shown;
    }
}

// Messages name the long form even when the short one was typed, as with -l, and leave out a value
// attached to an unknown option.
TEST(CommandLine, badCommandLinesGiveOneMessageTheUsageAndStatusTwo)
{
    struct badCase {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"--data"}, "option '--data' needs a value"},
        {{"--data="}, "option '--data' needs a value"},
        {{"--data", ""}, "option '--data' needs a value"},
        {{"lvl/Level1", "--level"}, "option '--level' needs a value"},
        {{"-l"}, "option '--level' needs a value"},
        {{"--trace=yes"}, "option '--trace' takes no value"},
        {{"--help=1"}, "option '--help' takes no value"},
        {{"--version=2"}, "option '--version' takes no value"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=3"}, "unknown option '--bogus'"},
        {{"-q"}, "unknown option '-q'"},
        {{"--frames", "x"}, "--frames needs a number, not 'x'"},
    };
    for (const badCase& c : cases) {
        readResult r = readLine(c.words);
        EXPECT_EQ(r.status, 2) << c.message;
        // Comparing the whole stream also catches a second message or one printed by a library.
        EXPECT_EQ(r.err, "pellomir: " + c.message + "\n" + usage);
        EXPECT_EQ(r.out, "") << c.message;
    }
}

TEST(CommandLine, helpListsEveryOptionAndVersionSaysTheVersion)
{
    for (const char* word : {"-h", "--help"}) {
        // The unknown option after the help word goes unreported, because help ends the reading
        // there.
        readResult r = readLine({"--trace", word, "--bogus"});
        EXPECT_EQ(r.status, 0) << word;
        EXPECT_EQ(r.err, "");
        // Cuts out the first line with its newline. Without any newline, npos + 1 wraps to 0 and
        // the empty string fails the comparison.
        EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), usage);
        // Options without a short letter are indented by four spaces, which lines up the long
        // names.
        for (const char* row : {"-h, --help", "-V, --version", "    --data DIR", "-l, --level FILE",
                                "-t, --trace", "    --frames N", "the game folder", "print every frame"})
            EXPECT_NE(r.out.find(row), std::string::npos) << row;
    }
    for (const char* word : {"-V", "--version"}) {
        readResult r = readLine({word});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, std::string("pellomir ") + PELLOMIR_VERSION + "\n");
    }
}

TEST(CommandLine, eachReadStartsAfresh)
{
    // A second reading in the same process must not go on from where the
    // first one stopped.
    EXPECT_EQ(readLine({"--data", "a", "x"}).operands, std::vector<std::string>{"x"});
    readResult again = readLine({"--data", "b", "y"});
    EXPECT_EQ(again.data, "b");
    EXPECT_EQ(again.operands, std::vector<std::string>{"y"});
}

} // namespace
