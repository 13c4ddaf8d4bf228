#pragma once
// The level's particles, newest first, kept in one block of records: the
// boss tree makes and finishes thousands of them, so none is a separate
// allocation. A particle that finishes leaves its slot behind, skipped from
// then on; the oldest die first (fires all burn as long), so their slots are
// given up at once, and the block is packed again only once the slots left
// in the middle (short trails among long fires) grow to a quarter of the
// live ones.
//
// Without a window (stepParticules, unseen) the particles put in a frame
// that finish on a frame known at once leave the block for a calendar that
// only counts them; the block's walk then holds the burst tree's pixels,
// whose own random draws decide when they go out, and whatever is newer
// than a pixel and takes random numbers.

#include "content/particleCalendar.h"
#include "content/particule.h"
#include "geometry/gameRandom.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

class particleStore {
    // The mark of a finished particle's slot; no particle is of this kind.
    static constexpr particleKind gone = particleKind(255);

    // Newest first, over the live particles only.
    template <class Record>
    class liveIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = particule;
        using difference_type = std::ptrdiff_t;
        using pointer = Record*;
        using reference = Record&;

        liveIterator() = default;
        liveIterator(Record* items, std::ptrdiff_t at, std::ptrdiff_t stop) : m_items(items), m_at(at), m_stop(stop)
        {
            skipGone();
        }
        Record& operator*() const { return m_items[m_at]; }
        Record* operator->() const { return m_items + m_at; }
        liveIterator& operator++()
        {
            --m_at;
            skipGone();
            return *this;
        }
        liveIterator operator++(int)
        {
            liveIterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const liveIterator& other) const { return m_at == other.m_at; }
        bool operator!=(const liveIterator& other) const { return m_at != other.m_at; }

    private:
        void skipGone()
        {
            while (m_at > m_stop && m_items[m_at].kind == gone)
                --m_at;
        }
        Record* m_items = nullptr;
        std::ptrdiff_t m_at = 0, m_stop = 0; // m_stop: just past the oldest
    };

public:
    using iterator = liveIterator<particule>;
    using const_iterator = liveIterator<const particule>;

    iterator begin() { return iterator(m_items.data(), last(), stop()); }
    iterator end() { return iterator(m_items.data(), stop(), stop()); }
    const_iterator begin() const { return const_iterator(m_items.data(), last(), stop()); }
    const_iterator end() const { return const_iterator(m_items.data(), stop(), stop()); }
    // Counting the filed-away ones, which the walk (begin, end) does not see.
    std::size_t size() const { return m_live + m_filed.size(); }
    bool empty() const { return size() == 0; }
    particule& front() { return *begin(); }
    const particule& front() const { return *begin(); }

    // A particle put just after one of its kind joins its run, which a run
    // without a window steps at once (see removeRunsIf).
    void push_front(const particule& p)
    {
        m_items.push_back(p);
        ++m_live;
        if (p.kind == particleKind::treeBurst) {
            ++m_pixels;
            ++m_freshPixels;
        }
        particule& added = m_items.back();
        added.run = 0;
        if (m_items.size() >= 2) {
            const particule& before = m_items[m_items.size() - 2];
            if (before.kind == added.kind && before.run < maxRun && joins(before, added))
                added.run = std::uint16_t(before.run + 1);
        }
    }
    void clear()
    {
        m_items.clear();
        m_first = m_live = m_gone = m_pixels = m_fresh = m_freshPixels = 0;
        m_filed.clear();
        m_backlogs.clear();
        m_freeBacklogs.clear();
    }

    // Without a window, a run of the tree's pixels that cannot go out for a
    // while leaves its dimming behind (particule::behind frames, on its
    // newest pixel): where the random numbers stood for each of those
    // frames is kept here, with the run's lowest intensity when it began.
    struct pixelBacklog {
        float lowest = 0.f;
        std::vector<gameRandomState::position> frames;
    };
    // The newest pixel's backlog; a new one when nothing is left behind.
    pixelBacklog& backlog(particule& newest)
    {
        if (newest.behind == 0) {
            std::size_t at = m_backlogs.size();
            if (m_freeBacklogs.empty()) {
                m_backlogs.emplace_back();
            } else {
                at = m_freeBacklogs.back();
                m_freeBacklogs.pop_back();
            }
            newest.age = int(at);
        }
        return m_backlogs[std::size_t(newest.age)];
    }
    // Once caught up.
    void release(particule& newest)
    {
        m_backlogs[std::size_t(newest.age)].frames.clear();
        m_freeBacklogs.push_back(std::size_t(newest.age));
        newest.behind = 0;
    }

    // Offers the particles put since the last frame, oldest first, to the
    // calendar: leave(p, olderPixels) says in how many frames p finishes (0:
    // it stays in the block) and whether it takes a random number each frame.
    // olderPixels tells whether the block holds a pixel of the tree older
    // than p: one that takes a number each frame may leave only when none is,
    // for the filed ones take their numbers after the whole block's.
    template <class Leave>
    void fileFresh(Leave leave)
    {
        particule* items = m_items.data();
        // A run goes or stays whole: its particles are of one kind, age and
        // intensity, and no pixel lies between them. One joined to the fresh
        // one before it (a gust's twelve streaks, a frame's fires) is filed
        // as that one was.
        std::size_t dropped = 0;
        std::size_t olderPixels = m_pixels - m_freshPixels;
        const std::size_t start = m_fresh > m_first ? m_fresh : m_first;
        particleCalendar::entry filing;
        for (std::size_t i = start; i < m_items.size(); ++i) {
            particule& p = items[i];
            if (p.run == 0 || i == start)
                filing = leave(static_cast<const particule&>(p), olderPixels > 0);
            if (p.kind == particleKind::treeBurst)
                ++olderPixels;
            if (filing.frames > 0) {
                m_filed.add(filing.frames, filing.drawing);
                p.kind = gone;
                ++dropped;
            }
        }
        settleDropped(dropped);
    }

    // A frame of the filed-away particles: gives how many of them take a
    // random number in it (after every one in the block), then lets those
    // finishing in it go.
    std::size_t passFiledFrame()
    {
        std::size_t drawing = m_filed.drawing();
        m_filed.advance();
        return drawing;
    }

    // Visits every particle, newest first, and drops those for which
    // finished(particle) is true; the others keep their order.
    template <class Finished>
    void removeIf(Finished finished)
    {
        std::size_t dropped = 0;
        particule* items = m_items.data();
        const std::size_t first = m_first;
        for (std::size_t i = m_items.size(); i-- > first;) {
            particule& p = items[i];
            if (p.kind == gone || !finished(p))
                continue;
            if (p.kind == particleKind::treeBurst)
                --m_pixels;
            p.kind = gone;
            ++dropped;
        }
        settleDropped(dropped);
    }

    // As removeIf, but step(particle, along) may also deal with the
    // particle's run, the fires just before it: it sets along to how many of
    // them it stepped with it (at most particle.run); they are skipped, and
    // finish when it does. Only the newest fire of a run then keeps the run's
    // age: the others' records are left as they were.
    template <class Step>
    void removeRunsIf(Step step)
    {
        std::size_t dropped = 0;
        particule* items = m_items.data();
        const std::size_t first = m_first;
        for (std::size_t i = m_items.size(); i-- > first;) {
            particule& p = items[i];
            if (p.kind == gone)
                continue;
            std::size_t along = 0;
            bool finished = step(p, along);
            if (finished) {
                if (p.kind == particleKind::treeBurst)
                    m_pixels -= along + 1;
                for (std::size_t k = i - along; k <= i; ++k)
                    items[k].kind = gone;
                dropped += along + 1;
            }
            i -= along;
        }
        settleDropped(dropped);
    }

private:
    // Every kind but the burst tree's pixels finishes by its age or intensity
    // alone: with the same age and intensity the particles of one emission
    // finish together. The pixels dim by at most 1 a frame, by their own
    // draws, and go out under 1: they join while none of them can go out in
    // the next frame (a run of them is broken up before one can), and not a
    // run whose dimming is left behind.
    static bool joins(const particule& before, const particule& added)
    {
        if (added.kind == particleKind::treeBurst)
            return before.intensity >= 2 && added.intensity >= 2 && before.behind == 0;
        return before.age == added.age && before.intensity == added.intensity;
    }

    // Counts the particles just marked gone and gives up the slots it can.
    void settleDropped(std::size_t dropped)
    {
        m_live -= dropped;
        m_gone += dropped;
        while (m_first < m_items.size() && m_items[m_first].kind == gone) {
            ++m_first;
            --m_gone;
        }
        while (m_items.size() > m_first && m_items.back().kind == gone) {
            m_items.pop_back();
            --m_gone;
        }
        if (m_gone * 4 > m_live)
            pack();
        else if (m_first > 0 && m_first >= m_items.size() - m_first)
            pack();
        m_fresh = m_items.size();
        m_freshPixels = 0;
    }

    static constexpr std::uint16_t maxRun = 0xffff;

    std::ptrdiff_t last() const { return std::ptrdiff_t(m_items.size()) - 1; }
    std::ptrdiff_t stop() const { return std::ptrdiff_t(m_first) - 1; }

    // Moves the live particles, in their order, to the start of the block.
    void pack()
    {
        std::size_t kept = 0;
        for (std::size_t i = m_first; i < m_items.size(); ++i)
            if (m_items[i].kind != gone)
                m_items[kept++] = m_items[i];
        m_items.resize(kept, particule(gone));
        m_first = m_gone = 0;
    }

    std::vector<particule> m_items; // oldest first, from m_first on; finished ones marked gone
    std::size_t m_first = 0;        // slots before it are given up
    std::size_t m_live = 0;
    std::size_t m_gone = 0;         // marked slots from m_first on
    std::size_t m_pixels = 0;       // the tree's pixels among the live ones
    std::size_t m_fresh = 0;        // the slots from here on were put since the last frame
    std::size_t m_freshPixels = 0;  // the tree's pixels among them
    particleCalendar m_filed;       // the ones that left the block (fileFresh)
    std::vector<pixelBacklog> m_backlogs; // by the newest pixel's age (see backlog)
    std::vector<std::size_t> m_freeBacklogs;
};
