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
#include <cstring>

class gameRandomState {
    // Each word is the sum of the words 31 and 3 places before it.
    static constexpr int lag = 31;

public:
    // Where the sequence stands: the last words made before the next number,
    // all the words the numbers after it are made from.
    struct position {
        std::int32_t words[lag];
    };

    gameRandomState() { seed(1); }
    // A generator going on from there: its numbers are those that came after
    // here() was taken.
    explicit gameRandomState(const position& at)
    {
        std::memcpy(m_words + size - lag, at.words, sizeof at.words);
    }
    position here() const
    {
        position at;
        std::memcpy(at.words, m_words + m_next - lag, sizeof at.words);
        return at;
    }
    void seed(unsigned int value);
    // A number in 0 .. 2^31 - 1.
    int next()
    {
        if (m_next == size)
            refill();
        return int(std::uint32_t(m_words[m_next++]) >> 1);
    }
    // The number after that many: what next() gives after that many next().
    int nextAfter(int count)
    {
        if (size - m_next > count) {
            m_next += count + 1;
            return int(std::uint32_t(m_words[m_next - 1]) >> 1);
        }
        skip(count);
        return next();
    }
    // The numbers made and not handed out yet, to be taken in place: take()
    // hands out that many (at most ready()) as the words they come from,
    // each word's number being number(word).
    int ready() const { return size - m_next; }
    const std::int32_t* take(int count)
    {
        const std::int32_t* words = m_words + m_next;
        m_next += count;
        return words;
    }
    static int number(std::int32_t word) { return int(std::uint32_t(word) >> 1); }
    // Goes past that many numbers, as that many next() would.
    void skip(int count)
    {
        while (count > size - m_next) {
            count -= size - m_next;
            refill();
        }
        m_next += count;
    }

private:
    // The words are made a batch at a time, three at a time, and handed out
    // one by one.
    static constexpr int batch = 3 * 170;
    static constexpr int size = lag + batch;
    void refill();

    // The words made, oldest first, and room for the fourth word each group
    // of three is written with (see refill).
    std::int32_t m_words[size + 1] = {};
    int m_next = size;          // the next one to hand out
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
