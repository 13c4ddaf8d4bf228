/*
 * Turns the text of a level into a list of errors and warnings, and formats them for printing.
 * checkLevelText splits the text into lines and hands the tokens of each to a reader, which
 * records the line under its keyword and tests its numbers at once. Rules that need the whole
 * level, such as an index pointing at a later line, wait until finish(), which must run once after
 * the last line. Findings hold level text as it was written, so output has to go through
 * findingLine or findingLines, which escape it.
 */
#include "content/levelCheck.h"

#include "content/levelFile.h"
#include "content/levelKeywords.h"
#include "platform/boundedRead.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <locale>
#include <sstream>

namespace {

// These limits are written by hand, not taken from the keyword table. When the game gains a
// picture, panel or scene, the number here must grow with it, or valid levels are reported.
const int decorPictures = 31;  // decor types 0 to 30
const int buttonPictures = 4;  // a button shows positions 0 to 3
const int panels = 4;          // text panels 0 to 3 have pages
const int scenes = 7;          // scripted scenes 0 to 6
const int bossFires = 6;       // one per button, in file order
const int bossLaunchers = 24;  // the volleys fire launchers 0 to 23
// Counted in bytes. It is also the longest unknown keyword for which a similar name is looked up.
const std::size_t shownTokenLength = 40;

// The cut may fall inside a UTF-8 character; the bytes left over are then written as \xNN when
// printableText runs on the finding.
std::string quoted(const std::string& token)
{
    if (token.size() <= shownTokenLength)
        return "'" + token + "'";
    return "'" + token.substr(0, shownTokenLength) + "...'";
}

std::string fieldNames(const levelKeyword& k)
{
    std::string names;
    for (const levelField& f : k.fields)
        names += (names.empty() ? "" : " ") + std::string(f.name);
    return names;
}

// Zero takes the plural form: "0 numbers", "1 number", "2 numbers".
std::string plural(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Counts the fewest single-letter insertions, deletions and replacements that turn a into b,
// keeping one row of the table instead of all of it. "buton" to "bouton" gives 1; two swapped
// letters, as in "pci" for "pic", give 2.
std::size_t editDistance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    // Reaching the first j letters of b from nothing takes j insertions.
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // row[j] still holds the value for one letter less of a. It is saved before being
            // overwritten because the next column needs it as its diagonal.
            std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// Changes ASCII letters only, so the result does not depend on the locale and bytes of UTF-8
// characters stay as they are.
std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// Words the error for a keyword the table lacks, adding the nearest known name when one is close
// enough. Long tokens get no suggestion, which also bounds the work spent on a line of junk.
std::string unknownKeyword(const std::string& token)
{
    std::string text = "unknown keyword " + quoted(token);
    if (token.size() > shownTokenLength)
        return text;
    // A token with no ASCII letter or digit, such as "//" or "--", is taken for an attempt at a
    // comment, so the hint names the comment sign instead of a keyword.
    if (std::none_of(token.begin(), token.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        }))
        return text + " (comment lines start with '#')";
    const levelKeyword* best = nullptr;
    // One more than the largest distance allowed below, so the first acceptable name always gets
    // in. Later names must be strictly closer, so on a tie the earlier one in the table stays.
    std::size_t bestDistance = 3;
    const std::string lowerToken = lower(token);
    for (const levelKeyword& k : levelKeywords()) {
        std::string name = k.name;
        // One letter off only for the short keywords, two for the long ones.
        std::size_t allowed = name.size() >= 5 ? 2 : (name.size() >= 2 ? 1 : 0);
        // The distance is at least the difference in length.
        if (std::max(name.size(), token.size()) - std::min(name.size(), token.size()) > allowed)
            continue;
        // A difference in case alone counts as 0. This is how "H" can still suggest "h", although
        // one-letter names allow no edits.
        std::size_t d = lower(name) == lowerToken ? 0 : editDistance(name, token);
        if (d <= allowed && d < bestDistance) {
            best = &k;
            bestDistance = d;
        }
    }
    if (best)
        text += std::string(" (did you mean '") + best->name + "'?)";
    return text;
}

// How the loader reads one number token; empty when it reads the whole token
// as the number, else what is wrong with it.
std::string numberProblem(const std::string& token, fieldKind kind, const std::vector<std::string>& tokens,
                          std::size_t index)
{
    // The token is parsed a second time here because the loader's functions return just a value,
    // without telling whether all of the token was used. The classic locale keeps the decimal
    // point a '.' whatever the user's settings.
    std::istringstream stream(token);
    stream.imbue(std::locale::classic());
    bool failed;
    if (kind == fieldKind::integer) {
        int value = 0;
        failed = (stream >> std::dec >> value).fail();
    } else {
        float value = 0.f;
        failed = (stream >> std::dec >> value).fail();
    }
    // The message quotes what intField or realField returns, not the value parsed above, so it
    // tells what the loader itself makes of the token.
    std::ostringstream read;
    read.imbue(std::locale::classic());
    if (kind == fieldKind::integer)
        read << intField(tokens, index);
    else
        read << realField(tokens, index);
    if (failed) {
        // Extraction fails both for words and for numbers too big for the type. A token made of
        // digits, signs, '.' and 'e' is called out of range, as "99999999999" is for an integer;
        // "abc" is not a number.
        bool digits = token.find_first_of("0123456789") != std::string::npos;
        bool numberLike = digits && token.find_first_not_of("+-0123456789.eE") == std::string::npos;
        return quoted(token) + (numberLike ? " is out of range" : " is not a number") + " (the game reads " +
               read.str() + ")";
    }
    // Extraction stops at the first character that cannot belong to the number. "1.5" read as an
    // integer leaves ".5" behind and is reported; a token used up whole leaves the stream at its
    // end.
    if (stream.peek() != std::char_traits<char>::eof())
        return quoted(token) + " has junk after its number" +
               (kind == fieldKind::integer ? " (a whole number is expected; " : " (") + "the game reads " +
               read.str() + ")";
    return std::string();
}

// Expects a first token that starts with '#'. The leading signs are stripped and what remains, if
// anything, counts as a word, so "#check: corridor" and "## check: corridor" both match. An extra
// word after them makes it an ordinary comment.
bool isCorridorMark(const std::vector<std::string>& tokens)
{
    std::vector<std::string> words;
    std::string first = tokens[0].substr(tokens[0].find_first_not_of('#') == std::string::npos
                                             ? tokens[0].size()
                                             : tokens[0].find_first_not_of('#'));
    if (!first.empty())
        words.push_back(first);
    words.insert(words.end(), tokens.begin() + 1, tokens.end());
    return words == std::vector<std::string>{"check:", "corridor"};
}

// A number used on some line, kept until finish() can judge it. For specials, index holds the
// scene number, not a position in a list.
struct indexUse {
    int line;
    int index;
};

// Gathers one level's findings. Call line() in file order for each line that has tokens, then
// finish() once, then take result; the order matters because objects are numbered by their place
// in the file.
class reader {
public:
    levelCheck result;

    void line(int number, const std::vector<std::string>& tokens)
    {
        // Only a '#' at the start of the first token makes a comment. Further along the line it is
        // a token like the others.
        if (tokens[0][0] == '#') {
            if (isCorridorMark(tokens))
                result.corridor = true;
            return;
        }
        const levelKeyword* k = findKeyword(tokens[0]);
        if (!k) {
            // An unknown line is not recorded under any keyword, so it does not count as an object
            // when indices are checked.
            error(number, unknownKeyword(tokens[0]));
            return;
        }
        // Recorded before the numbers are tested: a line with bad numbers still makes an object,
        // and leaving it out would shift the index of those after it.
        result.lines[k->name].push_back(number);
        std::string name = k->name;
        // These three keywords share one numbering, which cannot be rebuilt from the lists kept
        // per keyword.
        if (name == "b" || name == "nd" || name == "arrowLauncher")
            result.blockLines.push_back(number);
        numbers(number, *k, tokens);
        objectRules(number, name, tokens);
    }

    void finish()
    {
        if (count("h") == 0)
            error(0, "no hero: the level needs an 'h' line");
        if (count("e") == 0)
            error(0, "no exit: the level needs an 'e' line");
        lastOneCounts("e", "exit zone");
        lastOneCounts("v", "camera region");
        indicesPointAtSomething(spikeDetectors, count("detector"), "a spike's detector index", "detector");
        indicesPointAtSomething(trapLaunchers, count("arrowLauncher"), "the trap zone's launcher index",
                                "arrowLauncher");
        bossNeeds();
        shrinkBeforeHole();
        std::stable_sort(result.findings.begin(), result.findings.end(),
                         [](const levelFinding& a, const levelFinding& b) { return a.line < b.line; });
    }

private:
    std::vector<indexUse> spikeDetectors, trapLaunchers;
    // Stays in file order; shrinkBeforeHole compares positions in this list.
    std::vector<indexUse> specials;

    void error(int line, const std::string& text) { result.findings.push_back({line, true, text}); }
    void warning(int line, const std::string& text) { result.findings.push_back({line, false, text}); }

    std::size_t count(const std::string& keyword) const
    {
        // find() adds no entry for an absent keyword, as operator[] would, and so works in a const
        // method.
        auto found = result.lines.find(keyword);
        return found == result.lines.end() ? 0 : found->second.size();
    }

    // Compares a line's tokens with the fields its keyword takes. Missing fields are gathered into
    // one error, while each bad number gets its own.
    void numbers(int number, const levelKeyword& k, const std::vector<std::string>& tokens)
    {
        std::string missing;
        for (std::size_t i = 0; i < k.fields.size(); ++i) {
            // Token 0 is the keyword, so field i stands in token i + 1.
            std::size_t at = i + 1;
            if (at >= tokens.size()) {
                missing += (missing.empty() ? "" : " ") + std::string(k.fields[i].name);
                continue;
            }
            std::string problem = numberProblem(tokens[at], k.fields[i].kind, tokens, at);
            if (!problem.empty())
                error(number, std::string(k.name) + ": " + k.fields[i].name + " " + problem);
        }
        if (!missing.empty())
            error(number, std::string("'") + k.name + "' needs " + plural(k.fields.size(), "number", "numbers") +
                              " (" + fieldNames(k) + "); missing: " + missing + " (the game reads 0)");
        // The first token past the fields. With 2 fields and 6 tokens this is 3: the error quotes
        // token 3 and mentions the 2 tokens after it.
        std::size_t after = k.fields.size() + 1;
        if (after >= tokens.size())
            return;
        if (!k.moreIntegers) {
            error(number, std::string("'") + k.name + "' takes " + plural(k.fields.size(), "number", "numbers") +
                              (k.fields.empty() ? "" : " (" + fieldNames(k) + ")") + "; the game ignores " +
                              quoted(tokens[after]) +
                              (tokens.size() > after + 1 ? " and the " + plural(tokens.size() - after - 1, "token", "tokens") + " after it" : ""));
            return;
        }
        for (std::size_t i = after; i < tokens.size(); ++i) {
            std::string problem = numberProblem(tokens[i], fieldKind::integer, tokens, i);
            if (!problem.empty()) {
                error(number, std::string(k.name) + ": detector index " + problem);
                break; // one per line: a long line of junk says it once
            }
        }
    }

    // Tests values that are well-formed numbers but mean nothing for their object. Token positions
    // count the keyword as 0, so they must follow the field order of the table. Indices into other
    // objects are only stored here, since their targets may come later in the file.
    void objectRules(int number, const std::string& name, const std::vector<std::string>& tokens)
    {
        if (name == "d0" || name == "d1") {
            int type = intField(tokens, 3);
            if (type < 0 || type >= decorPictures)
                error(number, "decor type " + std::to_string(type) + " has no picture (types are 0 to " +
                                  std::to_string(decorPictures - 1) + ")");
        } else if (name == "bouton") {
            int positions = intField(tokens, 3);
            // Too many positions is an error because pictures run out at the fifth; fewer than one
            // is a warning.
            if (positions > buttonPictures)
                error(number, "a button has pictures for " + std::to_string(buttonPictures) + " positions, not " +
                                  std::to_string(positions));
            else if (positions < 1)
                warning(number, "a button with " + std::to_string(positions) + " positions never lights (1 to " +
                                    std::to_string(buttonPictures) + ")");
        } else if (name == "pic") {
            // Everything from token 6 on is a detector index, and a spike line may list several or
            // none.
            for (std::size_t i = 6; i < tokens.size(); ++i)
                spikeDetectors.push_back({number, intField(tokens, i)});
            int mode = intField(tokens, 5);
            if (mode < 0 || mode > 2)
                warning(number, "spike mode " + std::to_string(mode) + " never comes out (modes are 0, 1, 2)");
        } else if (name == "arrowLauncherDetector") {
            trapLaunchers.push_back({number, intField(tokens, 6)});
            int mode = intField(tokens, 5);
            if (mode == 0 || mode > 3)
                warning(number, "trap zone mode " + std::to_string(mode) +
                                    " never fires (1 once, 2 again and again, negative on every frame)");
        } else if (name == "textpopup") {
            int id = intField(tokens, 1);
            if (id < 0 || id >= panels)
                warning(number, "text panel " + std::to_string(id) + " has no pages and never shows (panels 0 to " +
                                    std::to_string(panels - 1) + ")");
        } else if (name == "special") {
            int id = intField(tokens, 1);
            specials.push_back({number, id});
            if (id < 0 || id >= scenes)
                warning(number, "special " + std::to_string(id) + " does nothing (scenes 0 to " +
                                    std::to_string(scenes - 1) + ")");
        }
    }

    void lastOneCounts(const std::string& keyword, const std::string& what)
    {
        auto found = result.lines.find(keyword);
        if (found == result.lines.end())
            return;
        const std::vector<int>& at = found->second;
        for (std::size_t i = 0; i + 1 < at.size(); ++i)
            warning(at[i], "only the last '" + keyword + "' line counts (line " + std::to_string(at.back()) +
                               "): this " + what + " is replaced");
    }

    void indicesPointAtSomething(const std::vector<indexUse>& uses, std::size_t available, const std::string& what,
                                 const std::string& keyword)
    {
        // The negative test comes first because the cast would turn -1 into a huge number. With 2
        // detectors, 0 and 1 pass and 2 is an error; with none, every index is.
        for (const indexUse& use : uses)
            if (use.index < 0 || std::size_t(use.index) >= available)
                error(use.line, what + " " + std::to_string(use.index) + " points at nothing: the level has " +
                                    plural(available, ("'" + keyword + "' line").c_str(),
                                           ("'" + keyword + "' lines").c_str()) +
                                    (available ? ", counted from 0" : ""));
    }

    // Applies only to a level with scene 2, and reports at the first line that asks for it.
    void bossNeeds()
    {
        auto boss = std::find_if(specials.begin(), specials.end(), [](const indexUse& s) { return s.index == 2; });
        if (boss == specials.end())
            return;
        // The counts give the first thing missing: with 4 buttons that is fire 5, since fires are
        // numbered from 1; with 20 launchers it is launcher 20, since launchers are numbered from
        // 0.
        std::size_t buttons = count("bouton"), launchers = count("arrowLauncher");
        if (buttons < std::size_t(bossFires))
            error(boss->line, "the boss lights one fire per button, in file order: fire " +
                                  std::to_string(buttons + 1) + " of " + std::to_string(bossFires) +
                                  " points at nothing (the level has " + plural(buttons, "'bouton' line", "'bouton' lines") + ")");
        if (launchers < std::size_t(bossLaunchers))
            error(boss->line, "the boss's volleys fire launchers 0 to " + std::to_string(bossLaunchers - 1) +
                                  ": launcher " + std::to_string(launchers) + " points at nothing (the level has " +
                                  plural(launchers, "'arrowLauncher' line", "'arrowLauncher' lines") + ")");
    }

    void shrinkBeforeHole()
    {
        // The entrance resets the first hero's size on every frame; run after
        // the hole, it undoes the sinking.
        for (std::size_t i = 0; i < specials.size(); ++i) {
            if (specials[i].index != 0)
                continue;
            for (std::size_t j = i + 1; j < specials.size(); ++j)
                if (specials[j].index == 1) {
                    warning(specials[i].line, "'special 0' comes before 'special 1' (line " +
                                                  std::to_string(specials[j].line) +
                                                  "): the entrance then resets the hero's size on every frame and "
                                                  "the hero never shrinks into the hole; put 'special 1' first");
                    // One warning is enough for the level, even if several pairs are in the wrong
                    // order.
                    return;
                }
        }
    }
};

} // namespace

// Warnings alone do not count, so a level that has nothing else gives false.
bool levelCheck::hasErrors() const
{
    return std::any_of(findings.begin(), findings.end(), [](const levelFinding& f) { return f.error; });
}

// The index counts from 0. An unknown keyword and an index past the end both give 0, which cannot
// be mistaken for a real line.
int levelCheck::lineOf(const std::string& keyword, std::size_t index) const
{
    auto found = lines.find(keyword);
    if (found == lines.end() || index >= found->second.size())
        return 0;
    return found->second[index];
}

levelCheck checkLevelText(const std::string& text)
{
    reader r;
    std::istringstream lines(text);
    std::string lineText;
    int number = 0;
    while (std::getline(lines, lineText)) {
        // Counted before anything is skipped, so blank and over-long lines keep later numbers in
        // step with the file.
        ++number;
        if (lineText.size() > maxLevelLineBytes) {
            r.result.findings.push_back({number, true, "the line is longer than 1 MiB: the game does not load this level"});
            // An over-long line is never split into tokens, so its object is missing from the
            // counts finish() uses.
            continue;
        }
        std::vector<std::string> tokens = splitString(lineText);
        if (!tokens.empty())
            r.line(number, tokens);
    }
    r.finish();
    return r.result;
}

bool readLevelText(const std::string& path, std::string& text, std::string& reason)
{
    // Asked first because it gives the system's own reason, such as a missing file; readBounded
    // only tells that opening failed. errno is read at once, before another call can change it.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    switch (readBounded(path, maxLevelBytes, text)) {
    case boundedRead::missing:
        reason = "it cannot be opened";
        return false;
    case boundedRead::notAFile:
        reason = "it is " + whatIsThere(path);
        return false;
    case boundedRead::tooLarge:
        reason = "it is larger than 4 MiB, which the game does not load";
        return false;
    case boundedRead::ok:
        break;
    }
    return true;
}

std::string printableText(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // A whole UTF-8 sequence (no overlong forms, no surrogates, none of
        // the C1 controls U+0080-U+009F) stays as it is: words in any script
        // remain readable.
        std::size_t length = 1;
        if (byte >= 0xc2 && byte <= 0xdf)
            length = 2;
        else if (byte >= 0xe0 && byte <= 0xef)
            length = 3;
        else if (byte >= 0xf0 && byte <= 0xf4)
            length = 4;
        // The length test comes first and stops the loop below from reading past the end when the
        // text breaks off inside a character.
        bool whole = length > 1 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        if (whole) {
            auto second = static_cast<unsigned char>(text[i + 1]);
            // The second byte decides these cases: after c2 it rules out the C1 controls, after e0
            // and f0 overlong forms, after ed surrogates, and after f4 values past U+10FFFF.
            whole = !(byte == 0xc2 && second < 0xa0) && !(byte == 0xe0 && second < 0xa0) && !(byte == 0xed && second >= 0xa0) &&
                    !(byte == 0xf0 && second < 0x90) && !(byte == 0xf4 && second >= 0x90);
        }
        if (whole) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        // Newlines and tabs are escaped too, which keeps a finding on one line. In a broken
        // sequence only this byte is escaped and the next is judged afresh: e2 followed by "A"
        // gives "\xe2A".
        if (byte < 0x20 || byte >= 0x7f)
            out += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
        else
            out += char(byte);
        ++i;
    }
    return out;
}

std::string findingLine(const std::string& file, const levelFinding& finding)
{
    return printableText(file) + (finding.line > 0 ? ":" + std::to_string(finding.line) : std::string()) + ": " +
           (finding.error ? "error: " : "warning: ") + printableText(finding.text);
}

// Sorts its own copy, so callers may add findings in any order after the check.
std::vector<std::string> findingLines(const std::string& file, std::vector<levelFinding> findings)
{
    std::stable_sort(findings.begin(), findings.end(),
                     [](const levelFinding& a, const levelFinding& b) { return a.line < b.line; });
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < findings.size() && i < maxFindingLines; ++i)
        lines.push_back(findingLine(file, findings[i]));
    // With 53 findings, 50 are printed and the last line says "and 3 more"; with exactly 50 there
    // is no such line.
    if (findings.size() > maxFindingLines)
        lines.push_back(printableText(file) + ": and " + std::to_string(findings.size() - maxFindingLines) + " more");
    return lines;
}
