#include "geometry/gameRandom.h"

gameRandomState gameRandomNumbers;

void gameRandomState::seed(unsigned int value)
{
    // Seed 0 would make every word 0: it counts as 1.
    if (value == 0)
        value = 1;
    // The seed is taken as a signed 32-bit word, and each next word is 16807
    // times the last modulo 2^31 - 1, computed without overflow.
    std::int32_t word = std::int32_t(value);
    m_words[0] = word;
    for (int i = 1; i < words; ++i) {
        long hi = word / 127773, lo = word % 127773;
        long next = 16807 * lo - 2836 * hi;
        if (next < 0)
            next += 2147483647;
        word = std::int32_t(next);
        m_words[i] = word;
    }
    m_front = 3;
    m_rear = 0;
    // The first ten rounds of the words are thrown away.
    for (int i = 0; i < 10 * words; ++i)
        next();
}
