#pragma once
// What a level file says, read line by line with the loader's own tokenizer
// and keyword table: the lines the game reads as something else than written
// (errors), and the rules that need no play to see. The game loads every file
// as before; this only tells.

#include <map>
#include <string>
#include <vector>

struct levelFinding {
    int line = 0; // from 1; 0 for what belongs to no line
    bool error = true;
    std::string text;
};

struct levelCheck {
    std::vector<levelFinding> findings;
    // "# check: corridor": the level is meant to be walked.
    bool corridor = false;
    // The line of every object line, by keyword, in file order: the n-th
    // "creeper" line made the n-th creeper.
    std::map<std::string, std::vector<int>> lines;
    // The line of each element of the level's blocks: "b", "nd" and the
    // square under each "arrowLauncher", in file order.
    std::vector<int> blockLines;

    bool hasErrors() const;
    // The line of the index-th object of that keyword, 0 when there is none.
    int lineOf(const std::string& keyword, std::size_t index) const;
};

// Reads the level text; never reads past a line, whatever the bytes.
levelCheck checkLevelText(const std::string& text);

// Reads a whole level file; false with the reason when it cannot be read (a
// folder counts as unreadable).
bool readLevelText(const std::string& path, std::string& text, std::string& reason);

// The text with every byte a terminal could take for a command (controls,
// DEL, bytes of no whole UTF-8 character) written as \xNN; whole UTF-8
// characters stay.
std::string printableText(const std::string& text);

// "FILE:LINE: error: TEXT" (no LINE for what belongs to no line), made
// printable: the file's name and the quoted level text may hold any byte.
std::string findingLine(const std::string& file, const levelFinding& finding);

// More findings than this in one file are summed up in one last line.
const std::size_t maxFindingLines = 50;
// The lines to print for one file, in line order: at most maxFindingLines,
// then "FILE: and N more".
std::vector<std::string> findingLines(const std::string& file, std::vector<levelFinding> findings);
