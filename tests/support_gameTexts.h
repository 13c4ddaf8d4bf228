#pragma once
// The keys the game looks up in its translation files, each with the place
// where its text is drawn, and a reader for one translation file that keeps
// every line (for the file checks) apart from the game's own textMap.

#include <string>
#include <vector>

enum class textPlace {
    introPage,   // one line of a story intro page
    menuButton,  // the label of the new-game button
    namePrompt,  // the prompt of the name entry
    dialogLine,  // one line of a message in the dialog panel
    dialogNamed, // the last line of the deletion question, a name follows
    answer,      // "yes" or "no" in a lower corner of the dialog panel
    endPanel,    // one line of the end panel
    textPanel,   // one line of an in-level text panel
    saveWarning, // the profile screen's warning that progress cannot be saved
    rowProgress, // a profile's progress, small, at the right end of its row ("%1 of %2" filled in)
    pauseLine,   // the line over a paused level
};

struct gameTextKey {
    std::string key;
    textPlace place;
};

// Every key of the game, in the order of the translation files.
const std::vector<gameTextKey>& gameTextKeys();

// The three translation files of the game, under data/lang of the sources.
std::vector<std::string> gameLanguageFiles();

// The raw lines of a file split at line feeds (the last line feed ends the
// last line; no line follows it).
std::vector<std::string> readLines(const std::string& path, bool& opened);

// Names the parameterised cases after the file ("lang_fr"), not its full path.
struct languageFileName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const
    {
        const std::string& path = info.param;
        return path.substr(path.find_last_of('/') + 1);
    }
};
