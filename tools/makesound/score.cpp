/*
 * Turns a text score into lists of notes timed in seconds, one list per instrument. The text is
 * first read whole into settings, instruments, patterns and a song order; then the song is walked,
 * and each pattern is laid out on a shared step clock, chords before the tracks that refer to
 * them. The clock and the notes open to a tie carry over from one pattern to the next. The first
 * error ends the reading with a message and false, and the score may then be partly filled.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// A default shape has no intervals and stands for a step without a chord; voicing() then returns
// no notes. Intervals may pass the octave, as a ninth does with 14.
struct chordShape {
    int root = 0;               // pitch class 0..11 (C = 0)
    int bass = 0;               // pitch class of the bass (the root, or the note after '/')
    std::vector<int> intervals; // semitones above the root
};

// A pattern as written, still in tokens: it is laid out anew each time the song names it. line is
// where its head stands, so that layout errors can point there.
struct patternDef {
    std::string name;
    int bars = 1;
    // Beats per minute at the two ends; equal values give a steady tempo.
    double tempoFrom = 0.0, tempoTo = 0.0;
    double dynamics = 1.0; // every velocity of the pattern is scaled by it
    int line = 0;
    std::vector<std::pair<std::string, std::vector<std::string>>> tracks; // in file order, same name joined
};

// Every blank the word splitting below knows, so that a line of blanks is
// an empty line (a lone vertical tab left a line without words).
std::string trim(const std::string& s)
{
    const char* blanks = " \t\r\v\f";
    size_t a = s.find_first_not_of(blanks);
    // An all-blank string must leave here, since substr would throw if given npos as its start.
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(blanks);
    return s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Accepts the string only if the whole of it is one finite number: "4x" fails as one character is
// left over, and "inf" and "nan" fail too. stod throws on text without a number or out of range,
// which is turned into false. v may have changed even then.
bool parseNumber(const std::string& s, double& v)
{
    try {
        size_t used = 0;
        v = std::stod(s, &used);
        return used == s.size() && std::isfinite(v);
    } catch (...) {
        return false;
    }
}

// "key=value" pairs into a map.
bool parseParams(const std::vector<std::string>& w, size_t from, std::map<std::string, double>& out,
                 std::string& bad)
{
    // On a bad word, the pairs before it are already in the map. A repeated key keeps its last
    // value.
    for (size_t i = from; i < w.size(); ++i) {
        size_t eq = w[i].find('=');
        double v = 0.0;
        if (eq == std::string::npos || !parseNumber(w[i].substr(eq + 1), v)) {
            bad = w[i];
            return false;
        }
        out[w[i].substr(0, eq)] = v;
    }
    return true;
}

// Pitch class of a note letter with an optional accidental; advances pos.
bool parsePitchClass(const std::string& s, size_t& pos, int& pc)
{
    static const int letters[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (pos >= s.size() || s[pos] < 'A' || s[pos] > 'G')
        return false;
    pc = letters[s[pos] - 'A'];
    ++pos;
    if (pos < s.size() && s[pos] == '#') {
        pc += 1;
        ++pos;
    } else if (pos < s.size() && s[pos] == 'b') {
        // Adding 11 instead of taking 1 away keeps the sum from going below zero: C flat gives 0 +
        // 11 = 11, and B sharp gives 11 + 1 = 12, which wraps to 0.
        pc += 11;
        ++pos;
    }
    pc %= 12;
    return true;
}

// Reads a root, a quality and an optional bass after a slash: "Am7/G" gives root 9, the intervals
// of "m7" and bass 7. A 'b' straight after the letter counts as a flat, so "Bb5" is a fifth on B
// flat.
bool parseChord(const std::string& name, chordShape& c)
{
    // The quality must match a key exactly; the empty key is the plain major triad.
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"5", {0, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"7sus4", {0, 5, 7, 10}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"9", {0, 4, 7, 10, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"dim", {0, 3, 6}},
        {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},
        {"7b9", {0, 4, 7, 10, 13}},
        {"maj7#11", {0, 4, 7, 11, 18}},
        {"dim7", {0, 3, 6, 9}},
    };
    size_t pos = 0;
    if (!parsePitchClass(name, pos, c.root))
        return false;
    size_t slash = name.find('/', pos);
    std::string quality = name.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    auto it = qualities.find(quality);
    if (it == qualities.end())
        return false;
    c.intervals = it->second;
    c.bass = c.root;
    if (slash != std::string::npos) {
        size_t bp = slash + 1;
        // Nothing may follow the bass note, so "C/Gm" is refused.
        if (!parsePitchClass(name, bp, c.bass) || bp != name.size())
            return false;
    }
    return true;
}

// The chord's notes in close position around a centre pitch: each pitch class
// lands within half an octave of it, so chord changes move voices by small steps.
std::vector<int> voicing(const chordShape& c, int centre)
{
    // The set sorts the notes and drops doubles. readNote counts chord tones by this rising order.
    std::set<int> notes;
    for (int iv : c.intervals) {
        int pc = (c.root + iv) % 12;
        // The result lies from centre - 6 to centre + 5. The second "+ 12) % 12" is needed because
        // % keeps a minus sign in C++. With centre 60, C major's classes 0, 4 and 7 become 60, 64
        // and 55, so the voicing is 55, 60, 64.
        int p = centre - 6 + ((pc - (centre - 6)) % 12 + 12) % 12;
        notes.insert(p);
    }
    return std::vector<int>(notes.begin(), notes.end());
}

// Expands "( ... )*n" groups into a flat token list.
bool expandGroups(const std::vector<std::string>& in, size_t& pos, std::vector<std::string>& out,
                  std::string& error, bool nested)
{
    // One call handles one nesting level. pos is shared by all levels, so when an inner call
    // returns, the outer one carries on just after the closing bracket.
    while (pos < in.size()) {
        const std::string& t = in[pos];
        if (t == "(") {
            ++pos;
            std::vector<std::string> inner;
            if (!expandGroups(in, pos, inner, error, true))
                return false;
            // A group without a count plays once. The count is a token of its own here, as
            // tokenize puts blanks around brackets; a fraction is cut off, so "*2.5" repeats
            // twice.
            int times = 1;
            if (pos < in.size() && !in[pos].empty() && in[pos][0] == '*') {
                double v = 0.0;
                if (!parseNumber(in[pos].substr(1), v) || v < 1.0 || v > 4096.0) {
                    error = "bad repeat count '" + in[pos] + "'";
                    return false;
                }
                times = int(v);
                ++pos;
            }
            for (int k = 0; k < times; ++k)
                out.insert(out.end(), inner.begin(), inner.end());
        } else if (t == ")") {
            if (!nested) {
                error = "')' without '('";
                return false;
            }
            ++pos;
            return true;
        } else {
            // Bar lines are there for the reader of the score and take no time.
            if (t != "|")
                out.push_back(t);
            ++pos;
        }
    }
    // The tokens ran out before this group's bracket was closed.
    if (nested) {
        error = "'(' without ')'";
        return false;
    }
    return true;
}

bool tokenize(const std::string& text, std::vector<std::string>& out, std::string& error)
{
    // Brackets need no blanks around them in the score: "(C4 E4)*2" is spaced out into "(", "C4",
    // "E4", ")" and "*2", then expanded to C4 E4 C4 E4.
    std::string spaced;
    for (char ch : text) {
        if (ch == '(' || ch == ')') {
            spaced += ' ';
            spaced += ch;
            spaced += ' ';
        } else {
            spaced += ch;
        }
    }
    std::vector<std::string> raw = words(spaced);
    size_t pos = 0;
    return expandGroups(raw, pos, out, error, false);
}

// Splits "body*n" into body and step count.
bool splitDuration(const std::string& token, std::string& body, int& steps)
{
    // Without a star the whole token is the body and lasts one step; "C4*3" gives "C4" and 3.
    // Unlike a group's repeat count, a step count with a fraction is refused.
    size_t star = token.find('*');
    steps = 1;
    body = token.substr(0, star);
    if (star == std::string::npos)
        return true;
    double v = 0.0;
    if (!parseNumber(token.substr(star + 1), v) || v < 1.0 || v > 65536.0 || v != std::floor(v))
        return false;
    steps = int(v);
    return true;
}

// One of these per instrument outlives the patterns, so a '-' at the start of a pattern can extend
// a note from the one before. It holds indices into the instrument's notes, which stay right when
// that vector grows and moves; pointers would not.
struct layoutState {
    std::vector<size_t> lastNotes; // notes the next '-' extends
};

// What the text of a score says before any note is laid out in time.
struct scoreText {
    // With these defaults a bar has 4 * 4 = 16 steps.
    double tempo = 100.0;
    int meter = 4, stepsPerBeat = 4;
    std::map<std::string, patternDef> patterns;
    std::vector<std::string> song; // pattern names in playing order
};

// The reader's place in the file, for messages that name the line.
struct scoreReader {
    // lineNo follows the file during parsing; during layout it is set to the head of the pattern
    // being laid out.
    std::string path;
    int lineNo = 0;
    std::string& error;

    // Returns false so that a caller can store the message and give up in one statement.
    bool fail(const std::string& what)
    {
        error = path + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    }
};

// One line inside a pattern: 'track: notes', or 'end'.
bool readTrackLine(scoreReader& r, const std::string& line, patternDef*& current)
{
    if (line == "end") {
        // A null current sends the next line back to readHeadLine.
        current = nullptr;
        return true;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos)
        return r.fail("expected 'track: notes' or 'end'");
    // The name is not checked against the instruments until layout, so an instrument may be
    // declared after the patterns that use it.
    std::string track = trim(line.substr(0, colon));
    std::vector<std::string> tokens;
    std::string why;
    if (!tokenize(line.substr(colon + 1), tokens, why))
        return r.fail(why);
    // A track may be spread over several lines, which are joined in order. Each line is tokenised
    // by itself, so a bracketed group has to close on the line where it opens.
    auto it = std::find_if(current->tracks.begin(), current->tracks.end(),
                           [&](const auto& t) { return t.first == track; });
    if (it == current->tracks.end())
        current->tracks.push_back({track, tokens});
    else
        it->second.insert(it->second.end(), tokens.begin(), tokens.end());
    return true;
}

// One line outside the patterns: a setting, an instrument, a pattern's head
// or the song.
bool readHeadLine(scoreReader& r, const std::string& line, score& out, scoreText& text, patternDef*& current)
{
    std::vector<std::string> w = words(line);
    // There is a first word because readScoreText skips empty lines. A known key with a missing or
    // out-of-range value matches no branch and ends in the "cannot read" error.
    const std::string& key = w[0];
    double v = 0.0;
    std::string bad;
    if (key == "title") {
        out.title = trim(line.substr(5));
    } else if (key == "tempo" && w.size() == 2 && parseNumber(w[1], v) && v > 0.0) {
        // A pattern copies this tempo when its head is read, so a tempo line affects the patterns
        // below it. Meter and steps are looked up at layout, where their last values hold for the
        // whole score.
        text.tempo = v;
    } else if (key == "meter" && w.size() == 2 && parseNumber(w[1], v) && v >= 1.0 && v <= 64.0) {
        text.meter = int(v);
    } else if (key == "steps" && w.size() == 2 && parseNumber(w[1], v) && v >= 1.0 && v <= 64.0) {
        text.stepsPerBeat = int(v);
    } else if (key == "loop" && w.size() == 2) {
        out.loop = w[1] == "yes";
    } else if (key == "tail" && w.size() == 2 && parseNumber(w[1], v) && v >= 0.0 && v <= 60.0) {
        out.tail = v;
    } else if (key == "mix") {
        if (!parseParams(w, 1, out.params, bad))
            return r.fail("bad setting '" + bad + "'");
    } else if (key == "instrument" && w.size() >= 3) {
        instrumentDef ins;
        ins.name = w[1];
        ins.kind = w[2];
        if (!parseParams(w, 3, ins.params, bad))
            return r.fail("bad setting '" + bad + "'");
        // Tracks find their instrument by name, so names must be unique.
        for (const instrumentDef& other : out.instruments)
            if (other.name == ins.name)
                return r.fail("a second instrument called '" + ins.name + "'");
        out.instruments.push_back(ins);
    } else if (key == "pattern" && w.size() >= 3 && parseNumber(w[2], v) && v >= 1.0 && v <= 1024.0) {
        patternDef p;
        p.name = w[1];
        p.bars = int(v);
        p.tempoFrom = p.tempoTo = text.tempo;
        p.line = r.lineNo;
        std::map<std::string, double> extra;
        if (!parseParams(w, 3, extra, bad))
            return r.fail("bad setting '" + bad + "'");
        // "tempo" sets both ends and has to be read before "to", which moves the far end alone:
        // "tempo=100 to=80" slows down from 100 to 80, and in the reverse order the glide would be
        // lost.
        if (extra.count("tempo"))
            p.tempoFrom = p.tempoTo = extra["tempo"];
        if (extra.count("dyn"))
            p.dynamics = extra["dyn"];
        if (extra.count("to"))
            p.tempoTo = extra["to"];
        if (p.tempoFrom <= 0.0 || p.tempoTo <= 0.0 || p.dynamics < 0.0)
            return r.fail("a pattern needs a positive tempo and dyn");
        if (text.patterns.count(p.name))
            return r.fail("a second pattern called '" + p.name + "'");
        text.patterns[p.name] = p;
        // Points at the copy in the map, where the track lines must go, not at the local p. A
        // std::map does not move its elements, so the pointer holds.
        current = &text.patterns[p.name];
    } else if (key == "song:" || key == "song") {
        std::string why;
        std::vector<std::string> names;
        // The song takes the same groups as a track: "song: A (B C)*2" plays A B C B C. Further
        // song lines add to the end.
        if (!tokenize(line.substr(key.size()), names, why))
            return r.fail(why);
        text.song.insert(text.song.end(), names.begin(), names.end());
    } else {
        return r.fail("cannot read '" + line + "'");
    }
    return true;
}

// Parsing: every line of the file into settings, instruments, patterns and song.
bool readScoreText(scoreReader& r, std::istream& file, score& out, scoreText& text)
{
    // Null outside a pattern, else the pattern being filled; this alone decides which of the two
    // line readers gets a line.
    patternDef* current = nullptr;
    std::string line;
    while (std::getline(file, line)) {
        ++r.lineNo;
        // '#' starts a comment at the line's start or after a blank; inside a
        // word it is a sharp (G#5).
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.resize(i);
                break;
            }
        line = trim(line);
        if (line.empty())
            continue;
        if (!(current ? readTrackLine(r, line, current) : readHeadLine(r, line, out, text, current)))
            return false;
    }
    // At the file's end an open pattern would otherwise pass as complete.
    if (current)
        return r.fail("pattern '" + current->name + "' has no 'end'");
    if (text.song.empty())
        return r.fail("no 'song:' line");
    return true;
}

// Chord layout: the chord of every step of the pattern, from its chords line.
bool layOutChords(scoreReader& r, const patternDef& p, int steps, std::vector<chordShape>& chords, bool& hasChords)
{
    // Sized before anything is read, so layOutTrack can index it by step even when the pattern has
    // no chords line.
    chords.assign(static_cast<size_t>(steps), chordShape());
    hasChords = false;
    for (const auto& track : p.tracks) {
        if (track.first != "chords")
            continue;
        hasChords = true;
        int s = 0;
        // '-' holds the chord before it, also past the pattern's end (which
        // is refused below, once the whole line is counted).
        chordShape previous;
        for (const std::string& token : track.second) {
            std::string body;
            int n = 1;
            if (!splitDuration(token, body, n))
                return r.fail("bad duration in '" + token + "'");
            chordShape c;
            if (body == "-") {
                // Chords do not carry over from the pattern before, so there is nothing to hold
                // yet.
                if (s == 0)
                    return r.fail("'-' at the start of the chords of '" + p.name + "'");
                c = previous;
            } else if (!parseChord(body, c)) {
                return r.fail("unknown chord '" + body + "' in '" + p.name + "'");
            }
            // s counts on past the pattern's end while the writes stop there. The message below
            // can then give the true total: in a 16-step pattern, "C*8 G*12" is reported as 20
            // steps.
            for (int k = 0; k < n; ++k, ++s)
                if (s < steps)
                    chords[size_t(s)] = c;
            previous = c;
        }
        if (s != steps)
            return r.fail("the chords of '" + p.name + "' last " + std::to_string(s) + " steps, not " +
                          std::to_string(steps));
    }
    return true;
}

// Note reading: the pitches of one note token ('+' joins several), and the
// accents and octave marks at its end.
bool readNote(scoreReader& r, std::string body, const patternDef& p, const instrumentDef& ins,
              const chordShape& chord, bool hasChords, double& velocity, std::vector<double>& pitches)
{
    // Notes are MIDI numbers: a centre or octave outside them names no note
    // (found by fuzzing).
    const double centreValue = ins.get("center", 60), octaveValue = ins.get("octave", 2);
    // Checked before the casts, as converting a double that does not fit an int is undefined.
    if (!(centreValue >= 0.0 && centreValue <= 127.0) || !(octaveValue >= -1.0 && octaveValue <= 9.0))
        return r.fail("instrument '" + ins.name + "' has its center or octave outside the notes");
    const int centre = int(centreValue);
    const int octave = int(octaveValue);
    int shift = 0;
    // Marks are peeled off from the back, in any order, and they add up: "C4^^" is two octaves
    // higher. They act on the whole token, so in "C4+E4!" both notes are accented. The duration is
    // already split off, so marks stand before the star, as in "C4!*2".
    while (!body.empty() && std::string("!?^_").find(body.back()) != std::string::npos) {
        char m = body.back();
        body.pop_back();
        if (m == '!')
            velocity = std::min(1.0, velocity * 1.25);
        if (m == '?')
            velocity *= 0.6;
        if (m == '^')
            shift += 12;
        if (m == '_')
            shift -= 12;
    }
    std::stringstream parts(body);
    std::string part;
    while (std::getline(parts, part, '+')) {
        bool chordRelative = part == "ch" || part == "r" || part == "r5" || part == "r8" ||
                             (part.size() >= 2 && part[0] == 'c' && std::isdigit(part[1]));
        if (chordRelative && !hasChords)
            return r.fail("'" + part + "' in '" + p.name + "' needs a chords line");
        if (part == "ch") {
            for (int q : voicing(chord, centre))
                pitches.push_back(q);
        } else if (part == "r" || part == "r5" || part == "r8") {
            // MIDI numbers octaves from -1, hence the + 1: octave 2 with bass C gives 12 * 3 + 0 =
            // 36.
            int base = 12 * (octave + 1) + chord.bass;
            int rootPitch = 12 * (octave + 1) + chord.root;
            // Puts the root at or below the bass, which keeps "r5" near it. For Am/C in octave 2
            // the bass is 36 and the root drops from 45 to 33, so the fifth is 40.
            if (rootPitch > base)
                rootPitch -= 12;
            if (part == "r")
                pitches.push_back(base);
            if (part == "r5")
                pitches.push_back(rootPitch + 7);
            if (part == "r8")
                pitches.push_back(base + 12);
        } else if (part[0] == 'c') {
            double k = 0.0;
            // Tones count up from the chord's lowest near the centre; a
            // number past a few octaves' worth names no note (found by fuzzing).
            if (!parseNumber(part.substr(1), k) || !(k >= -64.0 && k <= 64.0))
                return r.fail("bad chord tone '" + part + "'");
            std::vector<int> v = voicing(chord, centre);
            // "c." and the like reach here without a chords line (found by
            // fuzzing): there is no chord to count its tones in.
            if (v.empty())
                return r.fail("'" + part + "' in '" + p.name + "' needs a chords line");
            int idx = int(k);
            // Counting past the top tone starts again an octave higher. With the voicing 55, 60,
            // 64, "c0" is 55 and "c4" is 60 + 12 = 72, as 4 % 3 is 1 and 4 / 3 is 1.
            pitches.push_back(v[size_t(idx) % v.size()] + 12 * (idx / int(v.size())));
        } else if (part == "x" || part == "X") {
            // A hit takes its pitch from the instrument's settings, not from the score or the
            // chord.
            pitches.push_back(ins.get("pitch", 60));
            if (part == "X")
                velocity = std::min(1.0, velocity * 1.25);
        } else {
            size_t pos = 0;
            int pc = 0;
            // After the letter and accidental there must be exactly one digit, so named notes run
            // from octave 0 to 9. "C4" gives 12 * 5 + 0 = 60.
            if (!parsePitchClass(part, pos, pc) || pos + 1 != part.size() || !std::isdigit(part[pos]))
                return r.fail("cannot read the note '" + part + "' in '" + p.name + "'");
            pitches.push_back(12 * (part[pos] - '0' + 1) + pc);
        }
    }
    // Shifts all the pitches in the vector, so the caller must pass it in empty.
    for (double& q : pitches)
        q += shift;
    return true;
}

// Track layout: one instrument's line of a pattern into notes in seconds.
bool layOutTrack(scoreReader& r, const scoreText& text, const patternDef& p, const std::vector<std::string>& tokens,
                 const std::vector<double>& at, const std::vector<chordShape>& chords, bool hasChords,
                 instrumentDef& ins, layoutState& state)
{
    // at holds one entry more than there are steps; the last is the pattern's end, which a note on
    // the final step needs as its end time.
    const int steps = int(at.size()) - 1;
    const double baseVelocity = ins.get("vel", 0.8);
    // Groove: notes on the beat a little heavier, the ones between lighter.
    const double groove = ins.get("groove", 0.0);
    const int stepsPerBar = text.meter * text.stepsPerBeat;
    int s = 0;
    for (const std::string& token : tokens) {
        std::string body;
        int n = 1;
        if (!splitDuration(token, body, n))
            return r.fail("bad duration in '" + token + "'");
        // Has to come before the lookup below, which would read beyond at.
        if (s + n > steps)
            return r.fail("track '" + ins.name + "' runs past the end of '" + p.name + "'");
        double begin = at[size_t(s)], end = at[size_t(s + n)];
        if (body == ".") {
            // With no notes left to extend, a '-' after a rest only prolongs the silence.
            state.lastNotes.clear();
        } else if (body == "-") {
            for (size_t idx : state.lastNotes)
                ins.notes[idx].length += end - begin;
        } else {
            double velocity = baseVelocity * p.dynamics;
            // Positions count from the pattern's start. With velocity 0.5, groove 0.2 and four
            // steps to a beat, the bar's first step gets 0.6, the other beats 0.55, odd steps
            // 0.45, and the step halfway through a beat stays at 0.5.
            if (s % stepsPerBar == 0)
                velocity *= 1.0 + groove;
            else if (s % text.stepsPerBeat == 0)
                velocity *= 1.0 + 0.5 * groove;
            else if (s % 2 == 1)
                velocity *= 1.0 - 0.5 * groove;
            // Capped before readNote applies the accents, so a '?' softens from 1 at most.
            velocity = std::min(1.0, velocity);
            std::vector<double> pitches;
            if (!readNote(r, body, p, ins, chords[size_t(s)], hasChords, velocity, pitches))
                return false;
            state.lastNotes.clear();
            for (double q : pitches) {
                noteEvent e;
                e.start = begin;
                e.length = end - begin;
                e.pitch = q;
                e.velocity = velocity;
                // The size before the push is the index the new note will have. All notes of a
                // chord are listed, so a tie extends them together.
                state.lastNotes.push_back(ins.notes.size());
                ins.notes.push_back(e);
            }
        }
        s += n;
    }
    // Overruns were refused in the loop, so this catches a track that is too short.
    if (s != steps)
        return r.fail("track '" + ins.name + "' of '" + p.name + "' lasts " + std::to_string(s) + " steps, not " +
                      std::to_string(steps));
    return true;
}

} // namespace

bool readScore(const std::string& path, score& out, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot open";
        return false;
    }
    scoreReader r{path, 0, error};
    scoreText text;
    // The instrument list is complete from here on, so the indices taken below stay valid.
    if (!readScoreText(r, file, out, text))
        return false;

    std::map<std::string, size_t> instrumentIndex;
    for (size_t i = 0; i < out.instruments.size(); ++i)
        instrumentIndex[out.instruments[i].name] = i;
    std::vector<layoutState> states(out.instruments.size());

    double clock = 0.0;
    for (const std::string& name : text.song) {
        // Names are looked up only now, so the song line may stand above the patterns it names.
        auto pit = text.patterns.find(name);
        if (pit == text.patterns.end()) {
            error = path + ": the song names an unknown pattern '" + name + "'";
            return false;
        }
        const patternDef& p = pit->second;
        r.lineNo = p.line;
        const int steps = p.bars * text.meter * text.stepsPerBeat;
        // Start time of every step; the tempo may glide from tempoFrom to tempoTo.
        std::vector<double> at(size_t(steps) + 1);
        at[0] = clock;
        for (int s = 0; s < steps; ++s) {
            // Takes the tempo at the middle of the step. Gliding from 120 to 60 over 16 steps, the
            // first step runs at 118.125 and the last at 61.875. At a steady 120 with four steps
            // to a beat, a step lasts 60 / 480 = 0.125 seconds.
            double bpm = p.tempoFrom + (p.tempoTo - p.tempoFrom) * (s + 0.5) / steps;
            at[size_t(s) + 1] = at[size_t(s)] + 60.0 / (bpm * text.stepsPerBeat);
        }
        std::vector<chordShape> chords;
        bool hasChords = false;
        if (!layOutChords(r, p, steps, chords, hasChords))
            return false;
        // Tracks of the same name were joined on reading, so an instrument is laid out at most
        // once per pattern. All tracks share the same step times and sound together.
        for (const auto& track : p.tracks) {
            if (track.first == "chords")
                continue;
            auto iit = instrumentIndex.find(track.first);
            if (iit == instrumentIndex.end())
                return r.fail("unknown instrument '" + track.first + "'");
            if (!layOutTrack(r, text, p, track.second, at, chords, hasChords, out.instruments[iit->second],
                             states[iit->second]))
                return false;
        }
        // A track that does not play in this pattern is silent: no tie across it.
        for (size_t i = 0; i < out.instruments.size(); ++i) {
            bool plays = std::any_of(p.tracks.begin(), p.tracks.end(),
                                     [&](const auto& t) { return t.first == out.instruments[i].name; });
            if (!plays)
                states[i].lastNotes.clear();
        }
        // The next pattern starts at the very value that ended this one, so no gap or overlap can
        // creep in.
        clock = at[size_t(steps)];
    }
    // The end of the last step; the tail setting is not added here.
    out.length = clock;
    return true;
}
