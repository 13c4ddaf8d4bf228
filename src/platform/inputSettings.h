#pragma once
// Which inputs drive which action, and how far the pad's stick must lean
// before it counts. The player changes them with lines of the settings file:
//
//     bind.left Left,A,PadLeft,StickLeft
//     pad.deadzone 25
//
// A binding line replaces the action's whole list.

#include "platform/action.h"

#include <string>
#include <vector>

struct inputSettings {
    std::vector<int> bindings[actionCount]; // input numbers (inputNames.h), in the order given
    int deadzone = 25;                       // percent of the stick's travel that counts as centred

    // Today's keys, W A D beside the arrows, and a pad in the common layout.
    static inputSettings defaults();
    bool isBound(action a, int input) const;
};

// The deadzone a settings line may ask for: beyond 90 % a worn stick could
// never leave it.
constexpr int maxDeadzone = 90;

// Reads one line of the settings file when it is about input ("bind.<action>
// Name,Name,..." or "pad.deadzone N") and returns true; returns false for any
// other key. What cannot be used is described in message (empty when the line
// was fine): an unknown name is skipped, a line left without any input keeps
// the action's default, a bad deadzone keeps the one before.
bool readInputSetting(inputSettings& settings, const std::string& key, const std::string& value,
                      std::string& message);

// The settings file lines for every action and the deadzone, each ending in a
// line feed, in the form readInputSetting reads.
std::string inputSettingLines(const inputSettings& settings);

// One message for every input that two actions of play share (jump and
// restart on one key makes every jump a restart); menus and play may share.
std::vector<std::string> bindingConflicts(const inputSettings& settings);
