#pragma once
// A broad phase for the collision queries against the bodies (heroes and the
// blocks that move): each body's box is filed in the grid cell that holds its
// top-left corner, so that a query looks only at the cells near it. Bodies
// move during a step, so whoever moves one files it again at once (moved),
// and update compares every box with the level's before the grid is used.
// Answers are exactly those of a scan over every box: boxes larger than a
// cell, far off or with bounds that are not numbers sit in a list that every
// query scans, and queries that are not plain finite boxes scan everything.
// A few dozen bodies are looked through faster than their cells are found:
// with fewer than fewBodies the grid holds none and the scan answers.

#include "geometry/forme.h"

#include <cstddef>
#include <vector>

class bodyGrid {
public:
    // Files the boxes `rect` of the records of every list; the k-th list holds
    // the bodies of kind k. Only boxes that differ from the filed ones are
    // filed again, unless the number of bodies changed.
    template <class... Lists>
    void update(const Lists&... lists)
    {
        const std::size_t sizes[] = {lists.size()...};
        if ((std::size_t(0) + ... + lists.size()) < fewBodies) {
            m_kindStart.clear();
            m_entries.clear();
            return;
        }
        if (!sameCounts(sizes, sizeof...(Lists))) {
            m_kindStart.assign(1, 0);
            m_entries.clear();
            unsigned char kind = 0;
            auto take = [&](const auto& list) {
                for (const auto& item : list)
                    m_entries.push_back({item.rect, -1, -1, -1, kind, false});
                m_kindStart.push_back(m_entries.size());
                ++kind;
            };
            (take(lists), ...);
            rebuild();
            return;
        }
        std::size_t id = 0;
        auto refresh = [&](const auto& list) {
            for (const auto& item : list) {
                // A bound that is not a number never compares equal: refiled.
                if (!(m_entries[id].box == item.rect))
                    refile(id, item.rect);
                ++id;
            }
        };
        (refresh(lists), ...);
        // Bodies that left the grid's span are filed in its edge cells; once
        // there are many, the grid is laid out again around them.
        if (m_strays > m_entries.size() / 16 + 16)
            rebuild();
    }
    // The body at that index of its kind's list has the box `box` now.
    void moved(int kind, std::size_t index, const rectangle& box);
    // The grid answers only while `active` (level::step sets it around the
    // phases, which tell it of every body they move) and while it holds them.
    bool active = false;
    // With fewer bodies than this the grid holds none (tests lower it).
    std::size_t fewBodies = 48;
    bool holdsBodies() const { return !m_kindStart.empty(); }

    // Some body of a kind in the bit set `kinds` collides with r; the bodies of
    // a kind in `skipKinds` whose box equals *self are skipped.
    bool anyHits(const rectangle& r, unsigned kinds, unsigned skipKinds, const rectangle* self) const;
    // Some body of a kind in `kinds` holds p.
    bool anyContains(const point& p, unsigned kinds) const { return boxContaining(p, kinds) != nullptr; }
    // The box of a body of a kind in `kinds` that holds p, or null; the
    // pointer lasts until a body moves or the grid is laid out again.
    const rectangle* boxContaining(const point& p, unsigned kinds) const;

private:
    struct entry {
        rectangle box;
        int cell;  // its cell, or the last one: the list scanned every time
        int next;  // the entries of a cell are linked both ways
        int prev;
        unsigned char kind;
        bool stray; // filed in an edge cell although it lies beyond
    };
    bool sameCounts(const std::size_t* sizes, std::size_t kinds) const;
    void rebuild();
    void refile(std::size_t id, const rectangle& box);
    // The cell a box belongs in, and whether it lies beyond the grid; the
    // box's larger extent is added to the reach of the filed boxes.
    int cellOf(const rectangle& box, bool& stray);
    int column(double x) const;
    int row(double y) const;
    void link(std::size_t id);
    void unlink(std::size_t id);
    template <class Test>
    bool anyNear(float x1, float y1, float x2, float y2, Test test) const;

    std::vector<entry> m_entries;        // every body, kind after kind
    std::vector<std::size_t> m_kindStart; // per kind its first entry, then the end
    std::vector<int> m_head;              // per cell its first entry, or -1
    std::size_t m_strays = 0;
    double m_originX = 0.0, m_originY = 0.0;
    double m_cell = 32.0; // pixels; no filed box is larger
    double m_reach = 0.0; // the largest width or height of a filed box since the grid was laid out
    int m_cols = 0, m_rows = 0;
};
