/*
 * Loads a level and reports places where its layout works against the game's rules, as warnings
 * tied to lines of the level's text. reviewLevel builds one reviewer, which keeps the loaded
 * level, a list of its solid boxes and the text's lines; the checks read these and append to
 * findings. Checks that fire a trap or play the level do so on a separate level object, so the
 * shared one stays as loaded. Only the two playing checks depend on each other: holding Right is
 * tried when doing nothing has not won.
 */
#include "shell/levelReview.h"

#include "content/levelFile.h"
#include "content/levelKeywords.h"
#include "content/niveau.h"
#include "geometry/collision.h"
#include "geometry/numeric.h"
#include "rendering/laserBeam.h"
#include "shell/inputScript.h"
#include "shell/replay.h"
#include "simulation/phases.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

namespace {

const int heroSize = 30;
const float arcReach = 10.f;    // an arc hurts a hero box grown by this much
const int holdRightFrames = 450; // 15 seconds of play, holding keys or none
const int beamReach = 2000;      // the longest straight beam the game traces
const int floorSearch = 4000;    // how far below a creeper a floor is looked for

std::string at(float x, float y)
{
    std::ostringstream out;
    out << "(" << x << ", " << y << ")";
    return out.str();
}

std::string lineRef(int line)
{
    return line > 0 ? " of line " + std::to_string(line) : "";
}

// A solid box of the loaded level and where it comes from.
struct solid {
    rectangle box;
    std::string what;
};

std::vector<solid> solidsOf(const level& l, const levelCheck& check)
{
    std::vector<solid> all;
    for (std::size_t i = 0; i < l.blocks.size(); ++i) {
        int line = i < check.blockLines.size() ? check.blockLines[i] : 0;
        all.push_back({l.blocks[i].rect, "the block" + lineRef(line)});
    }
    auto add = [&](const auto& objects, const char* keyword, const char* name) {
        for (std::size_t i = 0; i < objects.size(); ++i)
            all.push_back({objects[i].rect, std::string(name) + lineRef(check.lineOf(keyword, i))});
    };
    add(l.invisibleBlocks, "i", "the invisible block");
    add(l.movingBlocks, "mm", "the moving platform");
    add(l.fallingBlocks, "f", "the falling block");
    add(l.movableBlocks, "m", "the movable block");
    add(l.glasses, "g", "the glass block");
    add(l.heroes, "h", "the hero");
    return all;
}

std::unique_ptr<level> load(const std::string& path)
{
    std::unique_ptr<level> l(new level);
    l->loadFromFile(path);
    return l;
}

class reviewer {
public:
    reviewer(const std::string& path, const std::string& text, const levelCheck& check)
        : m_path(path), m_check(check), m_level(load(path)), m_solids(solidsOf(*m_level, check))
    {
        std::istringstream lines(text);
        std::string lineText;
        // Line n of the text is m_lines[n - 1]; the checks that read a line again subtract 1 from
        // its number.
        while (std::getline(lines, lineText))
            m_lines.push_back(lineText);
    }

    std::vector<levelFinding> findings;

    // Asks placeFree about each object at offset (0, 0), the place where it was loaded. The index
    // in the container also finds the line to report.
    void startsInsideSolids()
    {
        const level& l = *m_level;
        for (std::size_t i = 0; i < l.heroes.size(); ++i)
            if (!l.placeFree(l.heroes[i], 0, 0))
                inside(m_check.lineOf("h", i), "the hero", l.heroes[i].rect);
        for (std::size_t i = 0; i < l.movableBlocks.size(); ++i)
            if (!l.placeFree(l.movableBlocks[i], 0, 0))
                inside(m_check.lineOf("m", i), "the movable block", l.movableBlocks[i].rect);
        for (std::size_t i = 0; i < l.glasses.size(); ++i)
            if (!l.placeFree(l.glasses[i], 0, 0))
                inside(m_check.lineOf("g", i), "the glass block", l.glasses[i].rect);
        for (std::size_t i = 0; i < l.fallingBlocks.size(); ++i)
            if (!l.placeFree(l.fallingBlocks[i], 0, 0))
                inside(m_check.lineOf("f", i), "the falling block", l.fallingBlocks[i].rect);
    }

    // A creeper is well placed when the point at its feet is free and the point one pixel lower is
    // solid. If the first solid point is at y = 416, it belongs at y = 415. The two ways to miss
    // this, feet inside a solid and feet above the floor, get different advice.
    void creepersOnFloors()
    {
        const level& l = *m_level;
        for (std::size_t i = 0; i < l.creepers.size(); ++i) {
            const creeper& c = l.creepers[i];
            int line = m_check.lineOf("creeper", i);
            bool feetIn = l.collisionWithAllBlock(point(c.x, c.y));
            bool onTop = l.collisionWithAllBlock(point(c.x, c.y + 1));
            if (feetIn) {
                // It turns back whenever the point ahead at its height is solid.
                bool aheadLeft = l.collisionWithAllBlock(point(c.x - 7 * 2.f, c.y));
                // Looks 14 pixels to either side. Both points must be solid for a warning; with
                // one side open the creeper is passed over, and the floor test below is skipped as
                // well.
                bool aheadRight = l.collisionWithAllBlock(point(c.x + 7 * 2.f, c.y));
                if (aheadLeft && aheadRight)
                    warning(line, "the creeper's feet " + at(c.x, c.y) +
                                      " are inside a solid: the point it looks ahead at is solid too, so it turns "
                                      "back on every frame and never walks; put it one pixel higher");
                continue;
            }
            if (onTop)
                continue;
            // Starts at 2 because the point 1 pixel lower was just found free. With c.y = 400 and
            // the first solid point at 416, the loop ends at 16 and the advice is 400 + 16 - 1 =
            // 415. Ending above floorSearch means that no floor was found.
            int below = 2;
            while (below <= floorSearch && !l.collisionWithAllBlock(point(c.x, c.y + float(below))))
                ++below;
            std::string where = below <= floorSearch
                                    ? "the top of the floor under it is " + std::to_string(below) +
                                          " pixels lower; put it at y = " + std::to_string(truncToInt(c.y) + below - 1)
                                    : "there is nothing under it";
            warning(line, "the creeper does not stand on a floor: its (x, y) is its feet, and creepers never fall; " +
                              where);
        }
    }

    void arrowsLeaveTheirTraps()
    {
        for (std::size_t i = 0; i < m_level->arrowLaunchers.size(); ++i) {
            int line = m_check.lineOf("arrowLauncher", i);
            if (line < 1 || std::size_t(line) > m_lines.size())
                continue;
            // The trap alone, fired once and its arrow stepped once, as the game does.
            level probe;
            // Only this trap's line is built into the empty level, so no other object of the level
            // can be what stops the arrow. The new launcher is therefore number 0.
            findKeyword("arrowLauncher")->build(probe, splitString(m_lines[std::size_t(line) - 1]));
            probe.fireLauncher(0);
            stepArrows(probe);
            if (probe.arrows.empty() || !probe.arrows.front().stuck)
                continue;
            // The limit in the message follows from the speed: 17 * cos(28 degrees) is about 15
            // pixels along the axis, while at 45 degrees the arrow covers only about 12.
            std::ostringstream angle;
            angle << probe.arrowLaunchers[0].angle;
            warning(line, "the arrow trap's arrows stick in its own square on their first frame: at angle " +
                              angle.str() +
                              " an arrow leaving its centre at 17 pixels per frame is still inside it (keep the "
                              "angle within about 28 degrees of an axis)");
        }
    }

    // Measures each horizontal or vertical beam twice, with the game's traceBeam and with a pixel
    // walk that stops only at a solid point or a mirror. A game beam clearly shorter than the walk
    // was cut by an edge lying on its line, and the rest of the loop looks for that edge. Slanted
    // beams are skipped, as they cannot run along the side of an upright box.
    void beamsAlongEdges()
    {
        const level& l = *m_level;
        for (std::size_t i = 0; i < l.laserTurrets.size(); ++i) {
            const laserTurret& t = l.laserTurrets[i];
            float radians = float(t.angle) * 0.0174532925f;
            float c = std::cos(radians), s = std::sin(radians);
            // A point 1000 pixels out shows whether the beam keeps to an axis: at 0 degrees ny
            // equals t.y, at 1 degree it is already about 17 pixels off. The sine is subtracted
            // because y grows downwards.
            int nx = truncToInt(float(t.x) + 1000.f * c), ny = truncToInt(float(t.y) - 1000.f * s);
            bool horizontal = ny == t.y, vertical = nx == t.x;
            if (horizontal == vertical)
                continue;
            sf::Vector2i end = traceBeam(l, t.x, t.y, t.angle, nullptr);
            // Where the beam would end if only what it really meets stopped it.
            int reach = 0;
            int px = t.x, py = t.y;
            for (int d = 1; d <= beamReach; ++d) {
                // Each point is computed from the turret, not from the previous point, so rounding
                // does not add up. px and py keep the last free point, which the message gives as
                // the place the beam should reach.
                int qx = truncToInt(float(t.x) + float(d) * c), qy = truncToInt(float(t.y) - float(d) * s);
                if (l.collisionWithAllBlock(point(float(qx), float(qy))) || meetsMirror(l, px, py, qx, qy))
                    break;
                reach = d;
                px = qx;
                py = qy;
            }
            // On an axis one of the two differences is zero, so the sum is the beam's length. Up
            // to 2 pixels of difference are tolerated: a game length of 100 is reported from a
            // reach of 103 on.
            int gameLength = std::abs(end.x - t.x) + std::abs(end.y - t.y);
            if (gameLength + 2 >= reach)
                continue;
            // The edge on the beam's line nearest to where the game stops it.
            float lineAt = horizontal ? float(t.y) : float(t.x);
            // From here on, lineAt is the coordinate the beam keeps and stop the one that varies
            // along it, which lets one loop serve both directions.
            float stop = horizontal ? float(end.x) : float(end.y);
            const solid* nearest = nullptr;
            float nearestGap = 0.f;
            const char* edge = "";
            for (const solid& o : m_solids) {
                const rectangle& b = o.box;
                float e1 = horizontal ? b.y1 : b.x1, e2 = horizontal ? b.y2 : b.x2;
                if (e1 != lineAt && e2 != lineAt)
                    continue;
                float lo = horizontal ? std::min(b.x1, b.x2) : std::min(b.y1, b.y2);
                float hi = horizontal ? std::max(b.x1, b.x2) : std::max(b.y1, b.y2);
                // Distance from the stop to the box along the beam, 0 when the stop lies within
                // the box's extent. For a box from 300 to 330, a stop at 250 gives 50 and a stop
                // at 310 gives 0. On a tie the earlier solid is kept.
                float gap = lo > stop ? lo - stop : (hi < stop ? stop - hi : 0.f);
                if (nearest && gap >= nearestGap)
                    continue;
                nearest = &o;
                nearestGap = gap;
                edge = horizontal ? (e1 == lineAt ? "top" : "bottom") : (e1 == lineAt ? "left" : "right");
            }
            if (!nearest)
                continue;
            warning(m_check.lineOf("l", i),
                    "the laser beam runs along the " + std::string(edge) + " edge of " + nearest->what + ", " +
                        std::to_string(truncToInt(nearestGap)) +
                        " pixels from where the game stops it: the game counts segments on one line as touching "
                        "however far apart they are, so the beam stops at " +
                        at(float(end.x), float(end.y)) + " instead of reaching " + at(float(px), float(py)) +
                        "; move the turret or that edge a pixel");
        }
    }

    // For each horizontal or vertical arc, tries heroes placed against every solid and keeps the
    // place farthest from the arc that still gets hurt. One warning is given per arc: it names
    // that farthest solid, and the other solids with a positive gap are only counted.
    void arcsAlongHeroes()
    {
        const level& l = *m_level;
        for (std::size_t i = 0; i < l.electricities.size(); ++i) {
            const electricity& arc = l.electricities[i];
            bool horizontal = arc.y1 == arc.y2, vertical = arc.x1 == arc.x2;
            if (horizontal == vertical)
                continue;
            line between(float(arc.x1), float(arc.y1), float(arc.x2), float(arc.y2));
            const solid* farthest = nullptr;
            float farthestGap = 0.f;
            std::string place;
            int surfaces = 0;
            for (const solid& o : m_solids) {
                std::string where;
                float gap = horizontal ? standingGap(o.box, arc, between, where) : besideGap(o.box, arc, between, where);
                if (gap <= 0.f)
                    continue;
                ++surfaces;
                if (gap > farthestGap) {
                    farthest = &o;
                    farthestGap = gap;
                    place = where;
                }
            }
            if (!farthest)
                continue;
            warning(m_check.lineOf("elec", i),
                    "the electric arc hurts a hero " + place + " " + farthest->what + " from " +
                        std::to_string(truncToInt(farthestGap)) +
                        " pixels away: its line is the line of the hero's box grown by 10 pixels, and the game "
                        "counts segments on one line as touching however far apart they are" +
                        (surfaces > 1 ? " (" + std::to_string(surfaces - 1) + " more places like it)" : "") +
                        "; move the arc a pixel");
        }
    }

    // Compares the level with coordinates that belong to the scenes themselves and do not move
    // with the level. In each standsAt call the ground is the hero's y plus its 30 pixels: 416 +
    // 30 = 446 and 160 + 30 = 190.
    void fixedPlaces()
    {
        const level& l = *m_level;
        std::size_t k = 0;
        for (const special& event : l.specials) {
            // k advances for every special, including the types not checked here; otherwise the
            // later ones would be reported at the wrong lines.
            int line = m_check.lineOf("special", k++);
            if (event.type == 0) {
                standsAt(line, "the hole scene", 768, 416, 446);
                decorAt(13, 735, 400, "the hole picture");
                decorAt(14, 735, 400, "the hole's front picture");
            } else if (event.type == 4) {
                standsAt(line, "the charging seat", 309, 160, 190);
            } else if (event.type == 2) {
                // The rectangle takes both x values first, then both y values.
                if (!regionHolds(rectangle(520, 640, 303, 480)))
                    warning(line, "the boss tree stands at (520, 303) to (640, 480), outside the camera region");
            } else if (event.type == 6) {
                if (regionBottom() < 1200)
                    warning(line, "the particle columns rise from y = 1184: the camera region should reach at "
                                  "least y = 1200");
            }
        }
        k = 0;
        for (const textpopup& panel : l.textpopups) {
            int line = m_check.lineOf("textpopup", k++);
            // Panels without pages, and those whose zone is unset or has no width, are passed
            // over.
            if (panel.pageCount > 0 && !(panel.zone == rectangle()) && panel.zone.x2 > panel.zone.x1 &&
                !regionMeets(panel.zone))
                warning(line, "the text panel opens when a hero enters " + at(panel.zone.x1, panel.zone.y1) +
                                  " to " + at(panel.zone.x2, panel.zone.y2) + ", outside the camera region");
        }
    }

    // Whether the exit is reached by holding these keys from the start; the
    // frame it is reached in, else 0.
    long finishedHolding(const std::vector<sf::Keyboard::Key>& keys)
    {
        inputScript script;
        inputScript::span held;
        held.count = holdRightFrames;
        held.keys = keys;
        script.spans.push_back(held);
        // A fresh level for each run, because playing changes it and m_level has to stay in its
        // starting state for the other checks.
        std::unique_ptr<level> run = load(m_path);
        replay play(*run, script);
        while (play.frame() < holdRightFrames && !play.ended())
            play.runFrame();
        // A run can end without the exit being reached, so finished decides and not the end of the
        // loop.
        return run->finished ? play.frame() : 0;
    }

    // Names the last "e" line. It needs at least one, since the count is unsigned and 0 - 1 would
    // wrap; reviewLevel makes sure of that before the playing checks.
    int exitLine() const { return m_check.lineOf("e", countOf("e") - 1); }

    bool doingNothingWins()
    {
        long frame = finishedHolding({});
        if (frame)
            warning(exitLine(), "the exit is reached without touching a key (frame " + std::to_string(frame) + ")");
        return frame != 0;
    }

    void holdingRightWins()
    {
        // Right alone is tried first, then Right with Up. The first success returns, so a level
        // gets at most one of these warnings.
        for (bool up : {false, true}) {
            std::vector<sf::Keyboard::Key> keys{sf::Keyboard::Right};
            if (up)
                keys.push_back(sf::Keyboard::Up);
            if (long frame = finishedHolding(keys)) {
                warning(exitLine(), std::string("the exit is reached by holding Right") + (up ? " and Up" : "") +
                                        " from the start (frame " + std::to_string(frame) +
                                        "); if the level is meant to be walked, say so with a line '# check: "
                                        "corridor'");
                return;
            }
        }
    }

private:
    std::string m_path;
    // Held by reference, so the levelCheck must outlive the reviewer. The order of the members
    // matters too: they are initialised as declared, and m_solids is filled from *m_level.
    const levelCheck& m_check;
    std::unique_ptr<level> m_level;
    std::vector<solid> m_solids;
    std::vector<std::string> m_lines;

    void warning(int line, const std::string& text) { findings.push_back({line, false, text}); }

    std::size_t countOf(const std::string& keyword) const
    {
        auto found = m_check.lines.find(keyword);
        return found == m_check.lines.end() ? 0 : found->second.size();
    }

    void inside(int line, const std::string& what, const rectangle& box)
    {
        std::string other = "a solid";
        // The object itself is in m_solids, so a box equal to its own is skipped. The first other
        // solid that overlaps gives the name; if there is none, the message keeps the neutral "a
        // solid".
        for (const solid& o : m_solids)
            if (!(o.box == box) && isCollision(o.box, box)) {
                other = o.what;
                break;
            }
        warning(line, what + " starts inside " + other);
    }

    // Tests the short segment between two neighbouring points of the walk, because a mirror is a
    // line without thickness and could lie between them.
    static bool meetsMirror(const level& l, int x1, int y1, int x2, int y2)
    {
        const line step = line(float(x1), float(y1), float(x2), float(y2));
        for (const staticMiroir& m : l.staticMiroirs)
            if (isCollision(step, m.segment))
                return true;
        return false;
    }

    // A hero standing on the box, as far from a horizontal arc as the box
    // allows, still hurt by it: how far, else 0.
    float standingGap(const rectangle& box, const electricity& arc, const line& between, std::string& where) const
    {
        float top = std::min(box.y1, box.y2);
        float hy = top - heroSize;
        float lineY = float(arc.y1);
        // The arc must lie exactly on the top or bottom line of the grown hero box. For a box
        // whose top is 446, the hero is at y = 416 and covers 416 to 445, so only arcs at y = 406
        // or y = 455 count.
        if (lineY != hy - arcReach && lineY != hy + heroSize - 1 + arcReach)
            return 0.f;
        float ax1 = float(std::min(arc.x1, arc.x2)), ax2 = float(std::max(arc.x1, arc.x2));
        // The hero stands as long as one pixel column is over the box: on a box from 300 to 329
        // its x runs from 271, where its last column is 300, to 329.
        float left = std::min(box.x1, box.x2) - (heroSize - 1), right = std::max(box.x1, box.x2);
        where = "standing on";
        return farthestHurt(left, right, hy, true, ax1, ax2, between);
    }

    // The same for a hero against either side of the box and a vertical arc.
    float besideGap(const rectangle& box, const electricity& arc, const line& between, std::string& where) const
    {
        float lineX = float(arc.x1);
        float top = std::min(box.y1, box.y2) - (heroSize - 1), bottom = std::max(box.y1, box.y2);
        float ay1 = float(std::min(arc.y1, arc.y2)), ay2 = float(std::max(arc.y1, arc.y2));
        // The hero's x when it touches the left or right side without overlapping. A box from 300
        // to 329 gives 270, covering 270 to 299, and 330.
        float sides[2] = {std::min(box.x1, box.x2) - heroSize, std::max(box.x1, box.x2) + 1};
        float best = 0.f;
        for (float hx : sides) {
            if (lineX != hx - arcReach && lineX != hx + heroSize - 1 + arcReach)
                continue;
            float gap = farthestHurt(top, bottom, hx, false, ay1, ay2, between);
            if (gap > best) {
                best = gap;
                where = "against";
            }
        }
        return best;
    }

    // Along the free places from `from` to `to` (the coordinate that varies),
    // the farthest place where a hero is hurt without its grown box reaching
    // the arc's extent [a1, a2].
    float farthestHurt(float from, float to, float fixed, bool alongX, float a1, float a2, const line& between) const
    {
        const level& l = *m_level;
        float best = 0.f;
        // Every 8 pixels, and the far end itself.
        for (float step = from; step <= to + 8.f; step += 8.f) {
            // The loop runs up to 8 pixels past the end and is clamped here, so the end is always
            // tried: from 271 to 329 the last steps are 327 and then 335, taken as 329.
            float v = std::min(step, to);
            hero probe(alongX ? v : fixed, alongX ? fixed : v);
            float lo = v - arcReach, hi = v + heroSize - 1 + arcReach;
            // How far the grown box stops short of the arc. At v = 271 it covers 261 to 310, so an
            // arc starting at 400 is 90 pixels away. Where the box reaches the arc the gap is 0,
            // and since best starts at 0, such ordinary contact is never reported.
            float gap = hi < a1 ? a1 - hi : (lo > a2 ? lo - a2 : 0.f);
            if (gap <= best || !l.placeFree(probe, 0, 0))
                continue;
            if (isCollision(probe.rect.increase(arcReach, arcReach), between))
                best = gap;
        }
        return best;
    }

    void standsAt(int line, const std::string& scene, float x, float y, int ground)
    {
        hero probe(x, y);
        const level& l = *m_level;
        // Standing means that the place is free and the place one pixel lower is not. When this
        // fails, the first half tells which of the two problems to report.
        if (l.placeFree(probe, 0, 0) && !l.placeFree(probe, 0, 1))
            return;
        std::string problem = l.placeFree(probe, 0, 0) ? "there is no ground there" : "that place is inside a solid";
        warning(line, scene + " takes the hero standing at " + at(x, y) + ", on ground whose top is y = " +
                          std::to_string(ground) + ": " + problem);
    }

    // Checks the "d0" and "d1" lines whose third field is this type, reading x and y from fields 1
    // and 2. A picture may be 4 pixels off on each axis, so for x = 735 values from 731 to 739
    // pass. A level without the picture gets no warning.
    void decorAt(int type, float x, float y, const std::string& what)
    {
        for (const char* keyword : {"d0", "d1"}) {
            auto found = m_check.lines.find(keyword);
            if (found == m_check.lines.end())
                continue;
            for (int line : found->second) {
                std::vector<std::string> t = splitString(m_lines[std::size_t(line) - 1]);
                if (intField(t, 3) != type)
                    continue;
                float dx = float(intField(t, 1)) - x, dy = float(intField(t, 2)) - y;
                if (std::fabs(dx) > 4 || std::fabs(dy) > 4)
                    warning(line, what + " is drawn at " + at(float(intField(t, 1)), float(intField(t, 2))) +
                                      "; the scene's place for it is " + at(x, y));
            }
        }
    }

    // The box the camera can show: the "v" bounds, at least one view large,
    // or the window's default view without them.
    rectangle region() const
    {
        const level& l = *m_level;
        if (!l.viewInstalled)
            return rectangle(0, 640, 0, 480);
        float x1 = float(l.viewMinX), y1 = float(l.viewMinY);
        // Bounds narrower than a view are widened to the right and downwards: x from 100 to 500
        // becomes 100 to 740.
        return rectangle(x1, std::max(float(l.viewMaxX), x1 + 640), y1, std::max(float(l.viewMaxY), y1 + 480));
    }
    float regionBottom() const { return region().y2; }
    bool regionHolds(const rectangle& r) const
    {
        rectangle v = region();
        return r.x1 >= v.x1 && r.x2 <= v.x2 && r.y1 >= v.y1 && r.y2 <= v.y2;
    }
    // An overlap is enough here, whereas regionHolds wants the whole rectangle inside.
    bool regionMeets(const rectangle& r) const { return isCollision(region(), r); }
};

} // namespace

std::vector<levelFinding> reviewLevel(const std::string& path, const std::string& text, const levelCheck& check,
                                      bool firstOfList)
{
    reviewer r(path, text, check);
    r.startsInsideSolids();
    r.creepersOnFloors();
    r.arrowsLeaveTheirTraps();
    r.beamsAlongEdges();
    r.arcsAlongHeroes();
    r.fixedPlaces();
    // Without a hero and an exit there is nothing to win, so the level is not played.
    if (check.lineOf("h", 0) > 0 && check.lineOf("e", 0) > 0) {
        // Holding Right wins too, then; that is not worth a second line.
        if (!r.doingNothingWins() && !firstOfList && !check.corridor)
            r.holdingRightWins();
    }
    return r.findings;
}
