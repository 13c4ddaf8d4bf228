/*
 * Gives the translation checks the keys the game looks up, the paths of its translation files and
 * the raw lines of one file. The key list is spelled out in makeKeys, with addRange filling in the
 * numbered runs; gameTextKeys builds it on first use and hands out the same list afterwards.
 * readLines does not consult that list, so a test can compare the two.
 */
#include "support_gameTexts.h"

#include <fstream>
#include <iterator>

namespace {

// Both ends are included: "intro", 11, 14 adds intro11, intro12, intro13 and intro14. A from
// greater than to adds nothing. Numbers in a gap, such as intro15 to intro20, are not keys, so
// each run needs its own call.
void addRange(std::vector<gameTextKey>& keys, const std::string& prefix, int from, int to, textPlace place)
{
    for (int i = from; i <= to; ++i)
        keys.push_back({prefix + std::to_string(i), place});
}

std::vector<gameTextKey> makeKeys()
{
    std::vector<gameTextKey> keys;
    addRange(keys, "intro", 11, 14, textPlace::introPage);
    addRange(keys, "intro", 21, 24, textPlace::introPage);
    addRange(keys, "intro", 31, 34, textPlace::introPage);
    addRange(keys, "intro", 41, 45, textPlace::introPage);
    addRange(keys, "intro", 51, 54, textPlace::introPage);
    keys.push_back({"enterYourName", textPlace::namePrompt});
    keys.push_back({"newGame", textPlace::menuButton});
    keys.push_back({"yes", textPlace::answer});
    keys.push_back({"no", textPlace::answer});
    keys.push_back({"confirmDelete1", textPlace::dialogLine});
    keys.push_back({"confirmDelete2", textPlace::dialogLine});
    keys.push_back({"confirmDelete3", textPlace::dialogNamed});
    keys.push_back({"profileExistAlready", textPlace::dialogLine});
    keys.push_back({"saveFailed", textPlace::saveWarning});
    addRange(keys, "end", 1, 7, textPlace::endPanel);
    // The story panels of the tree: one page, two pages, then nine pages.
    addRange(keys, "arbret", 11, 14, textPlace::textPanel);
    addRange(keys, "arbret", 21, 22, textPlace::textPanel);
    addRange(keys, "arbret", 31, 32, textPlace::textPanel);
    addRange(keys, "arbret", 41, 42, textPlace::textPanel);
    addRange(keys, "arbret", 51, 54, textPlace::textPanel);
    addRange(keys, "arbret", 61, 65, textPlace::textPanel);
    addRange(keys, "arbret", 71, 75, textPlace::textPanel);
    addRange(keys, "arbret", 81, 83, textPlace::textPanel);
    addRange(keys, "arbret", 91, 93, textPlace::textPanel);
    addRange(keys, "arbret", 101, 105, textPlace::textPanel);
    addRange(keys, "arbret", 111, 112, textPlace::textPanel);
    addRange(keys, "instruction", 1, 8, textPlace::textPanel);
    keys.push_back({"profileLevel", textPlace::rowProgress});
    keys.push_back({"profileFinished", textPlace::rowProgress});
    keys.push_back({"paused", textPlace::pauseLine});
    keys.push_back({"back", textPlace::menuButton});
    return keys;
}

} // namespace

const std::vector<gameTextKey>& gameTextKeys()
{
    // Built once per process, so the returned reference stays valid between calls.
    static const std::vector<gameTextKey> keys = makeKeys();
    return keys;
}

std::vector<std::string> gameLanguageFiles()
{
    std::string dir = std::string(PELLOMIR_SOURCE_DIR) + "/data/lang/";
    return {dir + "lang_fr", dir + "lang_en", dir + "lang_de"};
}

std::vector<std::string> readLines(const std::string& path, bool& opened)
{
    std::ifstream file(path, std::ios::binary);
    // Tells a file that cannot be opened from an empty one, since both give no lines.
    opened = static_cast<bool>(file);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::string current;
    for (char c : bytes) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // Keeps a last line that has no line feed: "a\n\nb" gives a, an empty line and b, while "a\n"
    // gives only a.
    if (!current.empty())
        lines.push_back(current);
    return lines;
}
