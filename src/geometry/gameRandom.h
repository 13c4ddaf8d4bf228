#pragma once
// The game's random numbers. Every random draw of the game comes from here:
// the same numbers, in the same order, as the C library's rand() after
// srand() on the system the game is made for (GNU libc's additive generator:
// 31 words, taps 3 and 31, seeded by 16807 multiples, 310 draws thrown
// away), so recorded solutions play exactly as they were recorded. It is
// inline and takes no lock: the boss tree's fire draws thousands per frame.
//
// Unseeded it starts as after gameSeed(1), as rand() does.

#include <cstdint>

class gameRandomState {
public:
    gameRandomState() { seed(1); }
    void seed(unsigned int value);
    // A number in 0 .. 2^31 - 1.
    int next()
    {
        std::uint32_t value = std::uint32_t(m_words[m_front]) + std::uint32_t(m_words[m_rear]);
        m_words[m_front] = std::int32_t(value);
        if (++m_front == words)
            m_front = 0;
        if (++m_rear == words)
            m_rear = 0;
        return int(value >> 1);
    }

private:
    static constexpr int words = 31;
    std::int32_t m_words[words];
    int m_front = 3, m_rear = 0;
};

extern gameRandomState gameRandomNumbers;

// The next random number, 0 .. 2^31 - 1 (what rand() would give).
inline int gameRandom()
{
    return gameRandomNumbers.next();
}

// Starts the sequence again, as srand(value) does.
inline void gameSeed(unsigned int value)
{
    gameRandomNumbers.seed(value);
}
