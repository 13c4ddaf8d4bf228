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
    // The three last words ride along in registers: read back from memory
    // just after being written, they made every word wait for its store.
    std::uint32_t a = std::uint32_t(m_words[lag - 3]), b = std::uint32_t(m_words[lag - 2]),
                  c = std::uint32_t(m_words[lag - 1]);
    for (int i = lag; i < size; ++i) {
        std::uint32_t made = std::uint32_t(m_words[i - lag]) + a;
        m_words[i] = std::int32_t(made);
        a = b;
        b = c;
        c = made;
    }
    m_next = lag;
}
