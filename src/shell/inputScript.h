#pragma once
// The keys held during a headless run, frame by frame. A script is a list of
// lines "COUNT [KEY ...]": hold exactly these keys for COUNT frames. KEY is
// one of Left, Right, Up, Space, R, Escape; a bare COUNT holds nothing. Blank
// lines and lines starting with '#' are skipped. After the last line no key is
// held.

#include <SFML/Window/Keyboard.hpp>

#include <string>
#include <vector>

class inputScript {
public:
    struct span {
        long count = 0; // frames
        std::vector<sf::Keyboard::Key> keys;
    };
    std::vector<span> spans;

    // Reads the script text; false with a one-line reason when a line cannot
    // be read (the spans read so far are kept).
    bool parse(const std::string& text, std::string& error);
    bool loadFromFile(const std::string& path, std::string& error);

    // Frames the script holds keys for, all lines together.
    long frames() const;
    // The keys held in frame `frame` (0 is the first frame), in the order of
    // scriptKeys; valid until the script changes.
    const std::vector<sf::Keyboard::Key>& keysAt(long frame) const;

    // Recording: one more frame in which exactly these keys were held; a frame
    // like the one before lengthens its line, so runs of equal frames make one
    // "COUNT KEYS" line.
    void hold(const std::vector<sf::Keyboard::Key>& keys);
    // The script as text that parse reads back, after the given comment lines.
    std::string text(const std::vector<std::string>& comments = {}) const;
    bool saveToFile(const std::string& path, const std::vector<std::string>& comments, std::string& error) const;

    // The keys a script can hold, in the order they are released and pressed.
    static const std::vector<sf::Keyboard::Key>& scriptKeys();
};
