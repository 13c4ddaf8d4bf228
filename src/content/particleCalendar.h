#pragma once
// Particles nobody will look at, kept only as a number by the frame they
// finish in: without a window the rules see how many particles there are and
// the random numbers they draw, and an accelerator's streak, a gust of wind
// or a fire finishes on a frame known when it is put. Fires still take one
// random number a frame each, only to turn; the calendar counts them apart.

#include <array>
#include <cstddef>
#include <cstdint>

class particleCalendar {
public:
    // The furthest finishing frame it can hold, in frames from now.
    static constexpr int span = 512;

    // Where a particle is filed: in how many frames it finishes (0: it is
    // not filed) and whether it takes a random number each frame.
    struct entry {
        int frames = 0;
        bool drawing = false;
    };

    // A particle that finishes in the frame that many frames from now (1 is
    // the next one, up to span); drawing: it takes a random number each frame.
    void add(int frames, bool drawing)
    {
        std::size_t slot = (m_now + std::size_t(frames)) % span;
        ++m_ending[slot];
        ++m_size;
        if (drawing) {
            ++m_drawingEnding[slot];
            ++m_drawing;
        }
    }
    std::size_t size() const { return m_size; }
    // How many take a random number each frame.
    std::size_t drawing() const { return m_drawing; }
    // A frame passes: the particles finishing in it leave.
    void advance()
    {
        m_now = (m_now + 1) % span;
        m_size -= m_ending[m_now];
        m_drawing -= m_drawingEnding[m_now];
        m_ending[m_now] = 0;
        m_drawingEnding[m_now] = 0;
    }
    void clear() { *this = particleCalendar(); }

private:
    std::array<std::uint32_t, span> m_ending{};        // by the frame they finish in
    std::array<std::uint32_t, span> m_drawingEnding{}; // the drawing ones among them
    std::size_t m_now = 0;                             // this frame's slot
    std::size_t m_size = 0;
    std::size_t m_drawing = 0;
};
