#pragma once
// A piece of music as the synthesiser plays it: instruments with their
// settings, and every note laid out in seconds. Read from a text score (see
// README, "Sounds and music", for the notation).

#include <map>
#include <string>
#include <vector>

struct noteEvent {
    double start = 0.0;    // seconds from the start of the piece
    double length = 0.0;   // seconds the note is held
    double pitch = 60.0;   // MIDI note number (60 = middle C)
    double velocity = 0.8; // 0..1
};

struct instrumentDef {
    std::string name;
    std::string kind; // the synthesis recipe: pad, pluck, keys, bass, kick, ...
    std::map<std::string, double> params;
    std::vector<noteEvent> notes;

    double get(const std::string& key, double fallback) const
    {
        auto it = params.find(key);
        return it == params.end() ? fallback : it->second;
    }
};

struct score {
    std::string title;
    bool loop = false;
    double length = 0.0; // seconds of music (the loop length of a looping piece)
    double tail = 4.0;   // seconds rendered past the end (wrapped onto the start when looping)
    std::map<std::string, double> params; // reverb, delay and mix settings
    std::vector<instrumentDef> instruments;

    double get(const std::string& key, double fallback) const
    {
        auto it = params.find(key);
        return it == params.end() ? fallback : it->second;
    }
};

// Reads a score file; on a mistake in the notation returns false with a
// message naming the line.
bool readScore(const std::string& path, score& out, std::string& error);
