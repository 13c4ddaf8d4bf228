/*
 * Turns one split line of a level into an object or a setting of that level. The loader passes the
 * first token to findKeyword and, when a row comes back, calls its build function with the level
 * and all the tokens; a line with an unlisted keyword changes nothing. Building follows the order
 * of the lines, not of the table, so each container fills in file order. A row's field list only
 * describes the line: build reads tokens by fixed index, so the two must be edited together.
 */
#include "content/levelKeywords.h"

#include "content/levelFile.h"
#include "content/niveau.h"
#include "geometry/numeric.h"
#include "platform/gameWindow.h"

namespace {

using tokenList = std::vector<std::string>;

constexpr fieldKind I = fieldKind::integer;
constexpr fieldKind F = fieldKind::real;

// Token 0 is the keyword, so a row's first field is at index 1. A short line still builds: "b 10
// 20" gives a block whose w and h are 0.
int n(const tokenList& t, std::size_t i)
{
    return intField(t, i);
}

// The choice of reader matters for fractions: from "3.7" this keeps 3.7, while n stops at the
// point and gives 3.
float r(const tokenList& t, std::size_t i)
{
    return realField(t, i);
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// levelKeyword; whatever a builder needs must come through its two parameters.
std::vector<levelKeyword> makeTable()
{
    return {
        {"b", {{"x", I}, {"y", I}, {"w", I}, {"h", I}}, false,
         [](level& l, const tokenList& t) { l.blocks.emplace_back(n(t, 1), n(t, 2), n(t, 3), n(t, 4)); }},
        {"h", {{"x", F}, {"y", F}}, false,
         [](level& l, const tokenList& t) {
             // currentHero starts at 0, so the first "h" line gives the hero the camera is placed
             // on after loading.
             l.heroes.emplace_back(r(t, 1), r(t, 2));
             ++l.heroCount;
         }},
        {"i", {{"x", I}, {"y", I}, {"w", I}, {"h", I}}, false,
         [](level& l, const tokenList& t) { l.invisibleBlocks.emplace_back(n(t, 1), n(t, 2), n(t, 3), n(t, 4)); }},
        {"f", {{"x", I}, {"y", I}}, false,
         [](level& l, const tokenList& t) { l.fallingBlocks.emplace_back(float(n(t, 1)), float(n(t, 2))); }},
        {"m", {{"x", I}, {"y", I}}, false,
         [](level& l, const tokenList& t) { l.movableBlocks.emplace_back(n(t, 1), n(t, 2)); }},
        {"mm", {{"x", I}, {"y", I}, {"w", I}, {"h", I}, {"vx", F}, {"vy", F}}, false,
         [](level& l, const tokenList& t) {
             l.movingBlocks.emplace_back(n(t, 1), n(t, 2), n(t, 3), n(t, 4), r(t, 5), r(t, 6));
         }},
        // The last exit zone of the file counts.
        {"e", {{"x", I}, {"y", I}, {"w", I}, {"h", I}}, false,
         [](level& l, const tokenList& t) { l.finish = finishBlock(n(t, 1), n(t, 2), n(t, 3), n(t, 4)); }},
        // The camera bounds; the last line counts.
        {"v", {{"minX", I}, {"minY", I}, {"maxX", I}, {"maxY", I}}, false,
         [](level& l, const tokenList& t) {
             l.viewMinX = n(t, 1);
             l.viewMinY = n(t, 2);
             l.viewMaxX = n(t, 3);
             l.viewMaxY = n(t, 4);
             // The size must be set before setView, because the window copies the view.
             l.view.setSize(640.f, 480.f);
             screen.setView(l.view);
             l.viewInstalled = true;
         }},
        {"l", {{"x", I}, {"y", I}, {"angle", I}, {"supportX", I}, {"supportY", I}, {"mode", I}, {"speed", I}}, false,
         [](level& l, const tokenList& t) {
             l.laserTurrets.emplace_back(n(t, 1), n(t, 2), n(t, 3), n(t, 4), n(t, 5), n(t, 6), n(t, 7));
         }},
        {"g", {{"x", I}, {"y", I}}, false,
         [](level& l, const tokenList& t) { l.glasses.emplace_back(n(t, 1), n(t, 2)); }},
        {"nd", {{"x", I}, {"y", I}, {"w", I}, {"h", I}}, false,
         [](level& l, const tokenList& t) { l.blocks.emplace_back(n(t, 1), n(t, 2), n(t, 3), n(t, 4), false); }},
        // Any teleporter makes the camera jump for the whole level.
        {"t", {{"x", I}, {"y", I}, {"w", I}, {"h", I}, {"dx", I}, {"dy", I}}, false,
         [](level& l, const tokenList& t) {
             l.teleporters.emplace_back(n(t, 1), n(t, 2), n(t, 3), n(t, 4), n(t, 5), n(t, 6));
             l.smoothCamera = false;
         }},
        {"elec", {{"x1", I}, {"y1", I}, {"x2", I}, {"y2", I}, {"dutyRatio", F}, {"period", I}, {"phase", I}}, false,
         [](level& l, const tokenList& t) {
             l.electricities.emplace_back(n(t, 1), n(t, 2), n(t, 3), n(t, 4), r(t, 5), n(t, 6), n(t, 7));
         }},
        {"clone", {{"x", I}, {"y", I}, {"cloneX", I}, {"cloneY", I}}, false,
         [](level& l, const tokenList& t) { l.cloneurs.emplace_back(n(t, 1), n(t, 2), n(t, 3), n(t, 4)); }},
        {"d0", {{"x", I}, {"y", I}, {"type", I}}, false,
         [](level& l, const tokenList& t) { l.decorsBack.emplace_back(n(t, 1), n(t, 2), n(t, 3)); }},
        {"d1", {{"x", I}, {"y", I}, {"type", I}}, false,
         [](level& l, const tokenList& t) { l.decorsFront.emplace_back(n(t, 1), n(t, 2), n(t, 3)); }},
        {"staticMiroir", {{"x1", I}, {"y1", I}, {"x2", I}, {"y2", I}, {"supportX", I}, {"supportY", I}}, false,
         [](level& l, const tokenList& t) {
             l.staticMiroirs.emplace_back(n(t, 1), n(t, 2), n(t, 3), n(t, 4), n(t, 5), n(t, 6));
         }},
        {"creeper", {{"x", I}, {"y", I}}, false,
         [](level& l, const tokenList& t) { l.creepers.emplace_back(n(t, 1), n(t, 2)); }},
        {"arrowLauncher", {{"x", F}, {"y", F}, {"angle", F}}, false,
         [](level& l, const tokenList& t) {
             // The launcher keeps the fractions of x and y, while its square takes whole pixels.
             float x = r(t, 1), y = r(t, 2);
             l.arrowLaunchers.emplace_back(x, y, r(t, 3));
             // The launcher is solid: an undrawn square under it.
             l.blocks.emplace_back(truncToInt(x), truncToInt(y), 32, 32, false);
         }},
        {"arrowLauncherDetector", {{"x", I}, {"y", I}, {"w", I}, {"h", I}, {"mode", I}, {"launcherIndex", I}}, false,
         [](level& l, const tokenList& t) {
             // The far edges are summed as double because two large ints could overflow an int
             // sum. The constructor takes both x edges, then both y edges: x 100, y 50, w 32, h 16
             // pass 100, 132, 50, 66.
             int x = n(t, 1), y = n(t, 2), w = n(t, 3), h = n(t, 4);
             l.arrowLauncherDetectors.emplace_back(x, truncToInt(double(x) + w), y, truncToInt(double(y) + h),
                                                   n(t, 5), n(t, 6));
         }},
        {"pincette", {}, false, [](level& l, const tokenList&) { l.pincettes.emplace_back(); }},
        {"textpopup", {{"id", I}}, false,
         [](level& l, const tokenList& t) { l.textpopups.emplace_back(n(t, 1)); }},
        {"special", {{"id", I}}, false, [](level& l, const tokenList& t) { l.specials.emplace_back(n(t, 1)); }},
        {"detector", {{"x", I}, {"y", I}, {"w", I}, {"h", I}}, false,
         [](level& l, const tokenList& t) {
             int x = n(t, 1), y = n(t, 2), w = n(t, 3), h = n(t, 4);
             // Here the order is corner by corner, unlike the launcher detector's: x, y, then the
             // far x and y.
             l.detectors.emplace_back(x, y, truncToInt(double(x) + w), truncToInt(double(y) + h));
         }},
        {"pic", {{"x", I}, {"y", I}, {"angle", I}, {"threshold", I}, {"mode", I}}, true,
         [](level& l, const tokenList& t) {
             std::vector<int> ids;
             // Tokens 1 to 5 are the fixed fields, so "pic 10 20 90 50 1 0 2" collects 0 and 2;
             // with no further tokens the list stays empty.
             for (std::size_t i = 6; i < t.size(); ++i)
                 ids.push_back(n(t, i));
             l.pics.emplace_back(n(t, 1), n(t, 2), n(t, 3), n(t, 4), n(t, 5), ids);
         }},
        {"accelerateur", {{"x", I}, {"y", I}, {"w", I}, {"h", I}, {"ax", I}, {"ay", I}, {"factor", F}}, false,
         [](level& l, const tokenList& t) {
             int x = n(t, 1), y = n(t, 2), w = n(t, 3), h = n(t, 4);
             // Adding in double and narrowing once also spares large coordinates a second rounding
             // to float.
             l.accelerateurs.emplace_back(float(x), float(y), float(double(x) + w), float(double(y) + h),
                                          float(n(t, 5)), float(n(t, 6)), r(t, 7));
         }},
        {"bouton", {{"x", I}, {"y", I}, {"positions", I}}, false,
         [](level& l, const tokenList& t) { l.boutons.emplace_back(n(t, 1), n(t, 2), n(t, 3)); }},
    };
}

} // namespace

const std::vector<levelKeyword>& levelKeywords()
{
    // Built on the first call and constant afterwards, so pointers handed out by findKeyword stay
    // valid until the program ends.
    static const std::vector<levelKeyword> table = makeTable();
    return table;
}

const levelKeyword* findKeyword(const std::string& name)
{
    // Whole names are compared, so "mm" never matches the "m" row. The first match wins: a second
    // row with the same name would never be reached.
    for (const levelKeyword& k : levelKeywords())
        if (name == k.name)
            return &k;
    return nullptr;
}
