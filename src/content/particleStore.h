#pragma once
// The level's particles, newest first, kept in one block of records: the
// boss tree makes and finishes thousands of them, so none is a separate
// allocation, and finished ones are dropped in the same pass that steps them.

#include "content/particule.h"

#include <cstddef>
#include <iterator>
#include <vector>

class particleStore {
public:
    using iterator = std::vector<particule>::reverse_iterator;
    using const_iterator = std::vector<particule>::const_reverse_iterator;

    iterator begin() { return m_items.rbegin(); }
    iterator end() { return iterator(m_items.begin() + std::ptrdiff_t(m_first)); }
    const_iterator begin() const { return m_items.rbegin(); }
    const_iterator end() const { return const_iterator(m_items.begin() + std::ptrdiff_t(m_first)); }
    std::size_t size() const { return m_items.size() - m_first; }
    bool empty() const { return size() == 0; }
    particule& front() { return m_items.back(); }
    const particule& front() const { return m_items.back(); }

    void push_front(const particule& p) { m_items.push_back(p); }
    void clear()
    {
        m_items.clear();
        m_first = 0;
    }

    // Visits every particle, newest first, and drops those for which
    // finished(particle) is true; the others keep their order.
    template <class Finished>
    void removeIf(Finished finished)
    {
        std::size_t kept = m_items.size();
        for (std::size_t i = m_items.size(); i-- > m_first;) {
            if (finished(m_items[i]))
                continue;
            if (--kept != i)
                m_items[kept] = m_items[i];
        }
        m_first = kept;
        // The oldest die first: their room at the start is given back once
        // it outgrows the live ones.
        if (m_first > 0 && m_first >= size()) {
            m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_first));
            m_first = 0;
        }
    }

private:
    std::vector<particule> m_items; // oldest first, from m_first on
    std::size_t m_first = 0;
};
