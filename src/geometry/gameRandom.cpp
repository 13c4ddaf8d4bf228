#include "geometry/gameRandom.h"

#include <cstring>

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
    // The three words a group of three adds to are the three made just
    // before: they stay in a register, four words wide, whose fourth holds
    // nothing of use and is written over by the next group.
    using fourWords = std::uint32_t __attribute__((vector_size(16)));
    fourWords last;
    std::memcpy(&last, m_words + lag - 3, sizeof last);
    for (int i = lag; i < size; i += 3) {
        fourWords older;
        std::memcpy(&older, m_words + i - lag, sizeof older);
        last += older;
        std::memcpy(m_words + i, &last, sizeof last);
    }
    m_next = lag;
}
