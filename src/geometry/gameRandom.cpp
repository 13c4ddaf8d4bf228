#include "geometry/gameRandom.h"

gameRandomState gameRandomNumbers;

void gameRandomState::seed(unsigned int value)
{
    // Seed 0 would make every word 0: it counts as 1.
    if (value == 0)
        value = 1;
    // The seed is taken as a signed 32-bit word, and each next word is 16807
    // times the last modulo 2^31 - 1, computed without overflow.
    std::int32_t start[lag];
    std::int32_t word = std::int32_t(value);
    start[0] = word;
    for (int i = 1; i < lag; ++i) {
        long hi = word / 127773, lo = word % 127773;
        long next = 16807 * lo - 2836 * hi;
        if (next < 0)
            next += 2147483647;
        word = std::int32_t(next);
        start[i] = word;
    }
    // The library's first sum is of the fourth word and the first: its words
    // count as made in the order 3 .. 30, 0, 1, 2. They are the last words
    // made; the first refill moves them to the front.
    std::int32_t* last = m_words + size - lag;
    for (int i = 0; i < lag; ++i)
        last[i] = start[(i + 3) % lag];
    m_next = size;
    // The first ten rounds of the words are thrown away.
    for (int i = 0; i < 10 * lag; ++i)
        next();
}

void gameRandomState::refill()
{
    for (int i = 0; i < lag; ++i)
        m_words[i] = m_words[batch + i];
    for (int i = lag; i < size; ++i)
        m_words[i] = std::int32_t(std::uint32_t(m_words[i - lag]) + std::uint32_t(m_words[i - 3]));
    m_next = lag;
}
