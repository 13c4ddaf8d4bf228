#pragma once
// A broad phase for the collision queries: the boxes of the walls and
// invisible blocks, which never move in play, sorted into a grid of cells, so
// that a query looks only at the boxes near it. Answers are exactly those of a
// scan over every box: a box is found in every cell its bounds reach, boxes
// too large for the grid and queries that are not plain finite boxes fall back
// to the scan, and the grid is only used while it matches the level's boxes.

#include "geometry/forme.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

class blockGrid {
public:
    // Rebuilds the grid when the boxes differ from the ones it was built on.
    // Each list holds records with a box `rect` (the level passes its walls,
    // then its invisible blocks); boxes are taken list after list, in order.
    template <class... Lists>
    void update(const Lists&... lists)
    {
        if (m_built && sameBoxes(lists...))
            return;
        m_boxes.clear();
        (appendBoxes(lists), ...);
        rebuild();
    }
    // The grid answers only while `active` (level::step sets it around the
    // phases, which never change the walls).
    bool active = false;
    // Counts the builds: while it stays the same, so do the boxes.
    std::size_t builds() const { return m_builds; }

    // Some box collides with r; a box equal to *self is skipped.
    bool anyHits(const rectangle& r, const rectangle* self) const;
    bool anyContains(const point& p) const { return boxContaining(p) != nullptr; }
    // A box that holds p, or null; the pointer lasts until the next build.
    const rectangle* boxContaining(const point& p) const;
    // Some box meets the segment (the laser's test, with its rule that a
    // segment on the line of a box's edge meets it wherever it lies).
    bool anyMeets(const line& s) const;
    // How many cells the grid holds (its memory and build time grow with it).
    std::size_t cellCount() const { return std::size_t(m_cols) * std::size_t(m_rows); }

private:
    template <class... Lists>
    bool sameBoxes(const Lists&... lists) const
    {
        if (m_boxes.size() != (std::size_t(0) + ... + lists.size()))
            return false;
        // Bit for bit, which is quicker than four float comparisons (every
        // frame asks): a box with a bound that is not a number is then the
        // same as itself, and a grid built from the same bits answers the same.
        std::size_t i = 0;
        auto same = [&](const auto& list) {
            for (const auto& item : list)
                if (std::memcmp(&m_boxes[i++], &item.rect, sizeof(rectangle)) != 0)
                    return false;
            return true;
        };
        return (same(lists) && ...);
    }
    template <class List>
    void appendBoxes(const List& list)
    {
        for (const auto& item : list)
            m_boxes.push_back(item.rect);
    }
    void rebuild();
    struct cellRange {
        int x1, y1, x2, y2;
    };
    bool cellsOf(float x1, float y1, float x2, float y2, cellRange& range) const;
    bool scanHits(const rectangle& r, const rectangle* self) const;
    // The grid's half of anyHits, apart so that the look through a few boxes
    // saves no registers for it.
    [[gnu::noinline]] bool gridHits(const rectangle& r, const rectangle* self) const;
    bool scanMeets(const line& s) const;
    // A box with a bound at exactly v (in edges) meets s.
    bool edgeMeets(const std::vector<std::pair<float, int>>& edges, float v, const line& s) const;
    template <class Test>
    bool anyNear(float x1, float y1, float x2, float y2, Test test) const;

    // With few boxes (most shipped levels have a dozen walls, the boss level
    // thirty-four with its arrow traps, four at a time) looking through
    // them all is quicker than finding the cells of a query: their bounds are
    // kept in order, which answers a finite box query as the collision test
    // does as long as no bound is not a number. They are kept four to a
    // group, bound by bound, and a query compares a group's four boxes at
    // once; a last group short of four is filled with bounds that are not
    // numbers, which compare false, so they meet nothing.
    typedef float fourFloats __attribute__((vector_size(16)));
    struct orderedFour {
        fourFloats x1, x2, y1, y2;
    };
    std::vector<orderedFour> m_ordered; // empty unless the boxes are few and all numbers
    bool m_few = false;

    bool m_built = false;
    std::size_t m_builds = 0;
    std::vector<rectangle> m_boxes;   // every box, blocks first, as built
    std::vector<int> m_large;         // boxes scanned on every query
    std::vector<int> m_lineLarge;     // and those scanned on every segment query
    std::vector<std::pair<float, int>> m_edgesX, m_edgesY; // every bound with its box, sorted
    std::vector<int> m_cellStart;     // per cell, its first entry in m_entries
    std::vector<int> m_entries;       // box indices, cell after cell
    float m_originX = 0.f, m_originY = 0.f;
    float m_cellW = 64.f, m_cellH = 64.f;
    int m_cols = 0, m_rows = 0;
};
