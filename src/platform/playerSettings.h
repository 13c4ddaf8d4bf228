#pragma once
// The player's own settings, kept in a small text file of "key value" lines
// (blank lines and lines starting with '#' are skipped). Each key the game
// knows is one row of settingKeys(): a new setting is a field of the record
// and a row of that table. A key the game does not know, or a value it cannot
// read, is skipped with one line on the message stream; the rest of the file
// still counts.

#include "platform/inputSettings.h"

#include <iosfwd>
#include <string>
#include <vector>

struct playerSettings {
    bool fullscreen = false; // start in fullscreen at the desktop's resolution
    int musicVolume = 100;   // percent, 0 to 100
    int effectsVolume = 100; // percent, 0 to 100
    // The keys and pad inputs of every action and the stick's deadzone: the
    // lines "bind.<action> Name,Name" and "pad.deadzone N" (inputSettings.h).
    inputSettings input = inputSettings::defaults();
};

// One key of the file: how its value is read into the record and written back.
struct settingKey {
    const char* name;
    // False for a value it cannot read; the record is then unchanged.
    bool (*read)(playerSettings& settings, const std::string& value);
    std::string (*write)(const playerSettings& settings);
    const char* expected; // what a value looks like, for the messages
};
const std::vector<settingKey>& settingKeys();

// Reads the text of a settings file into the record; source names it in messages.
void parseSettings(const std::string& text, const std::string& source, playerSettings& settings,
                   std::ostream& messages);

// The settings in the file. A missing file gives the defaults without a word;
// one that cannot be read, is not a plain file, is far too large or holds
// binary data gives the defaults and one message.
playerSettings loadSettings(const std::string& path, std::ostream& messages);

// Writes the current value of one key into the file, keeping every other line
// as it is (comments, keys of other versions of the game); the file and its
// folder are made when missing. The new file replaces the old in one rename.
// False, with one message, when it cannot be written.
bool storeSetting(const std::string& path, const playerSettings& settings, const std::string& key,
                  std::ostream& messages);

// Helpers for the rows of the table: a whole number within [low, high], and
// yes/no (also true/false, on/off, 1/0).
bool readPercent(int& field, const std::string& value, int low, int high);
bool readSwitch(bool& field, const std::string& value);
