// The level checker: what it says about broken levels and where, the traps it
// measures by playing, its limits on hostile files, and the format reference
// that must document every keyword of the loader's table.

#include "content/levelCheck.h"
#include "content/levelKeywords.h"
#include "support_headless.h"
#include "support_simTool.h"

#include "shell/levelReview.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A clean room: walls, a floor whose top is y = 448, a hero standing on it
// and an exit out of reach. Lines 1 to 5; the cases add theirs from line 6.
const std::string room = "v 0 0 640 480\n"
                         "b 0 448 640 32\n"
                         "b 0 0 32 448\n"
                         "h 64 418\n"
                         "e 600 0 8 8\n";

struct expected {
    int line;
    bool error;
    const char* says;
};

// One level text with the findings it must give; an empty list means the checker has to stay
// silent. The name also becomes part of the test's name, where punctuation turns into underscores,
// so two names must differ in more than punctuation.
struct brokenLevel {
    const char* name;
    std::string text;
    std::vector<expected> findings;
};

// Runs both halves of the checker and joins their findings, those from the text first and those
// from playing after them. The playing half takes a path as well as the text, so the text is
// written to a temporary file for it. The flag tells it that the level opens the list, where a
// plain walk to the exit is accepted.
std::vector<levelFinding> everything(const std::string& text, bool firstOfList = false)
{
    useHeadlessScreen();
    levelCheck check = checkLevelText(text);
    std::vector<levelFinding> all = check.findings;
    std::vector<levelFinding> played = reviewLevel(writeTempFile(text), text, check, firstOfList);
    all.insert(all.end(), played.begin(), played.end());
    return all;
}

// Lists the findings for a failure message, in the same form that findingLine gives the program's
// output, under the made-up level name "level".
std::string describe(const std::vector<levelFinding>& findings)
{
    std::string out;
    for (const levelFinding& f : findings)
        out += "  " + findingLine("level", f) + "\n";
    return out;
}

// This table must stay below the room text: objects at namespace scope in one file are initialised
// in order of definition, and the cases copy that text. Several cases come in pairs that mark a
// limit from both sides. A creeper at y = 447 stands on the floor whose top is 448 and is silent,
// while 432 and 448 both warn; a beam at y = 200 runs along the block's top edge and warns, while
// 201 does not.
const std::vector<brokenLevel> brokenLevels = {
    {"clean room", room, {}},
    {"comments", room + "# a comment\n#b 0 0 32 32\n", {}},
    {"misspelt keyword", room + "creper 300 447\n", {{6, true, "unknown keyword 'creper' (did you mean 'creeper'?)"}}},
    {"other comment mark", room + "; walls\n", {{6, true, "unknown keyword ';' (comment lines start with '#')"}}},
    {"letters for a number", room + "b 300 abc 32 32\n", {{6, true, "b: y 'abc' is not a number (the game reads 0)"}}},
    {"fraction for a whole number", room + "m 112.7 416\n",
     {{6, true, "m: x '112.7' has junk after its number (a whole number is expected; the game reads 112)"}}},
    {"junk after a float", room + "h 100x 50\n", {{6, true, "h: x '100x' has junk after its number"}}},
    {"number out of range", room + "b 99999999999 0 32 32\n", {{6, true, "'99999999999' is out of range"}}},
    {"float out of range", room + "arrowLauncher 1e999 0 0\n", {{6, true, "'1e999' is out of range"}}},
    {"exit missing its size", "v 0 0 640 480\nb 0 448 640 32\nh 64 418\ne 600 400\n",
     {{4, true, "'e' needs 4 numbers (x y w h); missing: w h (the game reads 0)"}}},
    {"extra tokens", room + "b 100 100 32 32 99 100\n",
     {{6, true, "'b' takes 4 numbers (x y w h); the game ignores '99' and the 1 token after it"}}},
    {"extra token after no fields", room + "pincette 3\n", {{6, true, "'pincette' takes 0 numbers; the game ignores '3'"}}},
    {"no hero", "b 0 448 640 32\ne 600 0 8 8\n", {{0, true, "no hero"}}},
    {"no exit", "b 0 448 640 32\nh 64 418\n", {{0, true, "no exit"}}},
    {"decor type without picture", room + "d0 0 0 31\nd1 0 0 -1\nd1 0 0 30\n",
     {{6, true, "decor type 31 has no picture"}, {7, true, "decor type -1 has no picture"}}},
    {"spike detector index", room + "detector 0 0 8 8\npic 100 448 90 1 1 0 1\n",
     {{7, true, "a spike's detector index 1 points at nothing: the level has 1 'detector' line, counted from 0"}}},
    {"spike index not a number", room + "detector 0 0 8 8\npic 100 448 90 1 1 0 x\n",
     {{7, true, "pic: detector index 'x' is not a number"}}},
    {"trap zone launcher index", room + "arrowLauncher 300 100 0\narrowLauncherDetector 0 0 10 10 1 1\n",
     {{7, true, "the trap zone's launcher index 1 points at nothing: the level has 1 'arrowLauncher' line"}}},
    {"button with too many positions", room + "bouton 300 300 5\n",
     {{6, true, "a button has pictures for 4 positions, not 5"}}},
    {"boss without its buttons and launchers", room + "special 2\nbouton 300 300 4\n",
     {{6, true, "fire 2 of 6 points at nothing (the level has 1 'bouton' line)"},
      {6, true, "launcher 0 points at nothing (the level has 0 'arrowLauncher' lines)"}}},
    {"two exits", room + "e 620 0 8 8\n", {{5, false, "only the last 'e' line counts (line 6)"}}},
    {"hole before entrance", room + "special 0\nspecial 1\n",
     {{6, false, "'special 0' comes before 'special 1' (line 7)"}, {6, false, "there is no ground there"}}},
    {"hero inside a wall", room + "b 80 400 32 32\n", {{4, false, "the hero starts inside the block of line 6"}}},
    {"movable block inside a wall", room + "m 0 416\n", {{6, false, "the movable block starts inside the block of line 3"}}},
    {"glass inside the floor", room + "g 300 440\n", {{6, false, "the glass block starts inside the block of line 2"}}},
    {"falling block inside the floor", room + "f 300 430\n",
     {{6, false, "the falling block starts inside the block of line 2"}}},
    {"creeper placed by its top-left", room + "creeper 300 432\n",
     {{6, false, "does not stand on a floor: its (x, y) is its feet, and creepers never fall; the top of the floor "
                 "under it is 16 pixels lower; put it at y = 447"}}},
    {"creeper with its feet in the floor", room + "creeper 300 448\n", {{6, false, "never walks"}}},
    {"creeper on the floor", room + "creeper 300 447\n", {}},
    {"arrow trap at 45 degrees", room + "arrowLauncher 300 100 45\n",
     {{6, false, "the arrow trap's arrows stick in its own square on their first frame: at angle 45"}}},
    {"arrow trap at 30 degrees", room + "arrowLauncher 300 100 30\n", {{6, false, "stick in its own square"}}},
    {"arrow traps near an axis", room + "arrowLauncher 300 100 0\narrowLauncher 300 200 27\narrowLauncher 300 300 270\n", {}},
    {"beam along a far edge", room + "l 100 200 0 100 210 0 0\nb 500 200 32 32\n",
     {{6, false, "the laser beam runs along the top edge of the block of line 7, 400 pixels from where the game "
                 "stops it"}}},
    {"beam clear of edges", room + "l 100 201 0 100 210 0 0\nb 500 200 32 32\n", {}},
    {"arc on the line of a standing hero", room + "elec 100 408 200 408 1 30 0\n",
     {{6, false, "the electric arc hurts a hero standing on the block of line 2 from 429 pixels away"}}},
    {"arc a pixel off that line", room + "elec 100 407 200 407 1 30 0\n", {}},
    {"charging seat without its ground", room + "special 4\n",
     {{6, false, "the charging seat takes the hero standing at (309, 160), on ground whose top is y = 190"}}},
    {"columns in a low level", room + "special 6\n", {{6, false, "the camera region should reach at least y = 1200"}}},
    {"panel out of the camera region", room + "textpopup 3\n", {{6, false, "outside the camera region"}}},
    {"hole picture away from the hole", room + "special 1\nspecial 0\nd0 100 100 13\n",
     {{7, false, "there is no ground there"}, {8, false, "the hole picture is drawn at (100, 100)"}}},
    {"exit reached by holding Right", "v 0 0 640 480\nb 0 448 640 32\nh 64 418\ne 560 400 16 48\n",
     {{4, false, "the exit is reached by holding Right from the start"}}},
    {"exit reached by doing nothing", "v 0 0 640 480\nb 0 448 640 32\nh 64 418\ne 60 400 40 48\n",
     {{4, false, "the exit is reached without touching a key (frame 1)"}}},
    {"a walk marked as such", "# check: corridor\nv 0 0 640 480\nb 0 448 640 32\nh 64 418\ne 560 400 16 48\n", {}},
    {"exit over a step reached with Up", "v 0 0 640 480\nb 0 448 640 32\nb 300 416 32 32\nh 64 418\ne 560 400 16 48\n",
     {{5, false, "the exit is reached by holding Right and Up from the start"}}},
};

class BrokenLevels : public testing::TestWithParam<brokenLevel> {};

TEST_P(BrokenLevels, EachFindingNamesItsLine)
{
    const brokenLevel& c = GetParam();
    std::vector<levelFinding> found = everything(c.text);
    // The count is compared as well as the contents, so a surplus finding fails the case even when
    // the expected ones are present. It is also the whole test for the silent cases, whose loop
    // below runs zero times.
    EXPECT_EQ(found.size(), c.findings.size()) << describe(found);
    for (const expected& e : c.findings) {
        // Line, severity and text must match within one and the same finding. The order of the
        // findings is left open, so a case can list its own in whatever order reads best.
        bool seen = false;
        for (const levelFinding& f : found)
            seen = seen || (f.line == e.line && f.error == e.error && f.text.find(e.says) != std::string::npos);
        EXPECT_TRUE(seen) << "line " << e.line << (e.error ? " error: " : " warning: ") << e.says << "\nfound:\n"
                          << describe(found);
    }
}

INSTANTIATE_TEST_SUITE_P(Checker, BrokenLevels, testing::ValuesIn(brokenLevels),
                         [](const testing::TestParamInfo<brokenLevel>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names: "exit missing its size" becomes exit_missing_its_size. The
                             // cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(Checker, TheFirstLevelOfTheListMayBeWalked)
{
    // The same text stands in the table above as "exit reached by holding Right", where it draws a
    // warning. Only the flag for the first level differs here.
    std::string walk = "v 0 0 640 480\nb 0 448 640 32\nh 64 418\ne 560 400 16 48\n";
    EXPECT_TRUE(everything(walk, true).empty()) << describe(everything(walk, true));
}

TEST(Checker, ManyFindingsAreSummedUp)
{
    std::string text = room;
    for (int i = 0; i < 200; ++i)
        text += "zz 1 2 3\n";
    std::vector<std::string> lines = findingLines("lvl/Many", checkLevelText(text).findings);
    // The 200 bad lines, 6 to 205, give one finding each. With 150 of them summed up, 50 are
    // printed, and the closing line makes 51. The size is asserted first because front and back
    // need a list that isn't empty.
    ASSERT_EQ(lines.size(), maxFindingLines + 1);
    EXPECT_EQ(lines.front(), "lvl/Many:6: error: unknown keyword 'zz'");
    EXPECT_EQ(lines.back(), "lvl/Many: and 150 more");
}

// Quoted level text reaches a terminal: its control bytes must not act there.
TEST(Checker, QuotedBytesArePrintable)
{
    // Bytes that could steer a terminal are shown as \x and two hex digits, while whole UTF-8
    // characters pass through. The string with a zero byte needs its length, 15, spelled out, or
    // it would end after "nul". The literals split before "2J" keep the 2 from being read as
    // another hex digit of the escape.
    const struct {
        std::string text, shown;
    } cases[] = {
        {"plain 'b' 1.5", "plain 'b' 1.5"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0tab\tcr\rdel\x7f", 15), "nul\\x00tab\\x09cr\\x0ddel\\x7f"},
        {"caf\xc3\xa9 \xe6\xa3\xae \xf0\x9f\x8c\xb2", "caf\xc3\xa9 \xe6\xa3\xae \xf0\x9f\x8c\xb2"}, // UTF-8 stays
        {"\xc2\x9b" "2J", "\\xc2\\x9b" "2J"},               // the C1 control CSI, written in UTF-8
        {"\xff\xc3 \xe9t\xc3", "\\xff\\xc3 \\xe9t\\xc3"},     // no whole UTF-8 character
        {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"}, // overlong, surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(printableText(c.text), c.shown) << c.shown;
    // The level's name is escaped as well as the quoted keyword, since both end up in the printed
    // line.
    std::vector<std::string> lines = findingLines("lvl/\x1b", checkLevelText(room + "\x1b[31mred 1\n").findings);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "lvl/\\x1b:6: error: unknown keyword '\\x1b[31mred'");
}

// These texts have no expected findings. The test asks only that loading, checking and playing
// them come to an end and that the summary keeps the printed lines within the limit.
TEST(Checker, HostileFilesEndWithBoundedOutput)
{
    std::string binary;
    // Since 131 is odd, i * 131 + 7 runs through all 256 byte values before repeating, so the 4096
    // bytes hold each value 16 times, zero and the line breaks included.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 131 + 7) % 256);
    std::string longLine = "b " + std::string(100000, '7') + "\n";
    // "pic" accepts further integers after its fields, so this one line carries 5000 detector
    // indices, 0 to 4999, in a level that has no detector.
    std::string manyIndices = room + "pic 1 2 3 4 5";
    for (int i = 0; i < 5000; ++i)
        manyIndices += " " + std::to_string(i);
    std::string lines;
    for (int i = 0; i < 20000; ++i)
        lines += "b 1 2 3 4 5\n";
    // Beside the bulky texts stand small ones with extreme values: a block two million pixels
    // wide, a hero at "nan inf", an exit at 1e38, zero bytes in the middle of a line, and nothing
    // but white space. The string with zero bytes is given its length so that they don't cut it
    // short.
    const std::string hostile[] = {binary, longLine, manyIndices + "\n", lines,
                                   "h 5 5\nb -1000000 0 2000000 100\ne 0 0 1 1\n", "h nan inf\ne 1e38 -1e38 0 0\n",
                                   std::string("h 1 1\0\0e 2 2 2 2\n", 18), "\n\n\r\n\t\v\f"};
    for (const std::string& text : hostile) {
        std::vector<levelFinding> found = everything(text);
        EXPECT_LE(findingLines("lvl/Hostile", found).size(), maxFindingLines + 1);
    }
}

// The format reference: every keyword of the loader's table has its row in
// docs/levels.md, with its fields in order and how each is read.
TEST(FormatReference, DocumentsEveryKeywordWithItsFields)
{
    std::ifstream doc(std::string(PELLOMIR_SOURCE_DIR) + "/docs/levels.md");
    ASSERT_TRUE(doc.good());
    std::map<std::string, std::string> rows; // keyword to its fields cell
    std::string text;
    while (std::getline(doc, text)) {
        // A keyword's row opens with a bar, a space and a backquote, so the keyword itself starts
        // at index 3. Headings, separators and running text fail this test and are skipped.
        if (text.rfind("| `", 0) != 0)
            continue;
        std::size_t close = text.find('`', 3);
        std::size_t bar = text.find('|', close);
        std::size_t next = text.find('|', bar + 1);
        // All three positions have to be checked. If bar is npos, bar + 1 wraps to 0 and the last
        // search finds the bar that opens the row, so next alone would look valid.
        if (close == std::string::npos || bar == std::string::npos || next == std::string::npos)
            continue;
        rows[text.substr(3, close - 3)] = text.substr(bar + 1, next - bar - 1);
    }
    // The loop starts from the loader's table, so a keyword added there fails this test until the
    // document has a row for it.
    for (const levelKeyword& k : levelKeywords()) {
        auto row = rows.find(k.name);
        ASSERT_NE(row, rows.end()) << "no row for '" << k.name << "'";
        // "x y w h (int), vx vy (float)": names, then how they are read.
        std::vector<std::pair<std::string, std::string>> documented;
        std::istringstream cell(row->second);
        std::string word;
        std::vector<std::string> pending;
        // Names wait in pending until a bracket tells how they are read. For "x y w h (int), vx vy
        // (float)", the first bracket files four names as int and empties the list, and the second
        // files vx and vy as float.
        while (cell >> word) {
            if (word[0] == '(') {
                // The kind ends at the first comma or closing bracket: in "(int)," that is index
                // 4, which leaves the three letters "int".
                std::string kind = word.substr(1, word.find_first_of("),") - 1);
                for (const std::string& name : pending)
                    documented.emplace_back(name, kind);
                pending.clear();
                // A bracket may hold more words after the kind. They are read and dropped up to
                // the closing bracket, or they would be taken for field names.
                while (word.find(')') == std::string::npos && cell >> word) {
                }
            } else if (word != ",") {
                pending.push_back(word.back() == ',' ? word.substr(0, word.size() - 1) : word);
            }
        }
        // The loop below indexes the documented names by the table's fields, so a row that is too
        // short has to stop the test here.
        ASSERT_GE(documented.size(), k.fields.size()) << k.name << ": " << row->second;
        for (std::size_t i = 0; i < k.fields.size(); ++i) {
            EXPECT_EQ(documented[i].first, k.fields[i].name) << k.name;
            EXPECT_EQ(documented[i].second, k.fields[i].kind == fieldKind::integer ? "int" : "float") << k.name;
        }
        // Only "pic" reads more numbers than its fields.
        EXPECT_EQ(documented.size() > k.fields.size(), k.moreIntegers) << k.name << ": " << row->second;
    }
}

TEST(FormatReference, ItsAnnotatedLevelChecksSilently)
{
    std::ifstream doc(std::string(PELLOMIR_SOURCE_DIR) + "/docs/levels.md");
    std::string line, level;
    bool inside = false;
    while (std::getline(doc, line)) {
        // Each second-level heading decides anew whether the lines after it count, so the next
        // such heading ends the section. A "###" heading doesn't match, as its third character
        // isn't a space.
        if (line.rfind("## ", 0) == 0)
            inside = line == "## An annotated small level";
        else if (inside && line.rfind("    ", 0) == 0)
            level += line.substr(4) + "\n";
    }
    // A renamed heading or a changed indent would leave the text empty. Asking for a hero line
    // reports that as a failed extraction, with the text that was found, before the checker is run
    // on it.
    ASSERT_NE(level.find("\nh "), std::string::npos) << level;
    EXPECT_TRUE(everything(level).empty()) << describe(everything(level));
}

// The program: its exit status and lines, on the shipped levels too.
TEST(CheckerProgram, StatusSaysWhetherThereWasAnythingToSay)
{
    std::string clean = writeTempFile(room, "clean"), broken = writeTempFile(room + "creper 1 2\n", "broken");
    toolRun quiet = runGameTool("pellomir-check", "'" + clean + "'");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.output, "");
    toolRun told = runGameTool("pellomir-check", "'" + clean + "' '" + broken + "'");
    EXPECT_EQ(told.status, 1);
    EXPECT_EQ(told.output, broken + ":6: error: unknown keyword 'creper' (did you mean 'creeper'?)\n");
    // The second file has a finding that alone would give 1, so this shows that an unreadable
    // level takes precedence in the status.
    toolRun unreadable = runGameTool("pellomir-check", "lvl/NoSuchLevel '" + broken + "'");
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.output.find("lvl/NoSuchLevel: error: cannot read the level: No such file or directory\n"),
              std::string::npos)
        << unreadable.output;
    EXPECT_EQ(runGameTool("pellomir-check", "").status, 2);
    EXPECT_EQ(runGameTool("pellomir-check", "--frames 3 lvl/Level1").status, 2);
}

// Every shipped level is checked and none may warn: a level meant to be
// walked says so with '# check: corridor'.
TEST(CheckerProgram, EveryShippedLevelPassesSilently)
{
    std::ifstream list(std::string(PELLOMIR_GAME_DIR) + "/lvl/LevelList");
    std::string name, levels;
    while (std::getline(list, name))
        if (!name.empty())
            levels += " 'lvl/" + name + "'";
    // If the list couldn't be opened, the loop above would gather nothing. Stopping here names
    // that cause, where a run without levels would only return status 2.
    ASSERT_FALSE(levels.empty());
    // One run for all of them, as CI runs it.
    toolRun run = runGameTool("pellomir-check", levels);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "");
}

TEST(GameProgram, ALevelPlayedAloneMustBeReadable)
{
    // With DISPLAY unset there is no X display to open a window on, so the refusal has to come
    // from reading the level alone.
    toolRun missing = runGameTool("pellomir", "--level lvl/NoSuchLevel", "env -u DISPLAY");
    EXPECT_EQ(missing.status, 2);
    // The game reads the level from the game folder, and says so.
    EXPECT_EQ(missing.errors, "lvl/NoSuchLevel: error: cannot read the level '" + std::string(PELLOMIR_GAME_DIR) +
                                  "/lvl/NoSuchLevel' (taken from the game folder): No such file or directory\n");
    std::string broken = writeTempFile("h 64 418\nb 300 abc 32 32\n", "broken");
    toolRun refused = runGameTool("pellomir", "--level '" + broken + "'", "env -u DISPLAY");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.errors, broken + ": error: no exit: the level needs an 'e' line\n" + broken +
                                  ":2: error: b: y 'abc' is not a number (the game reads 0)\n");
    EXPECT_EQ(runGameTool("pellomir", "--record /tmp/x.txt", "env -u DISPLAY").status, 2);
}

} // namespace
