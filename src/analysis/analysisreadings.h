#pragma once

#include "wordanalysis.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the analyses of one language share: the list of readings they add to.

// Headwords of several words offered for one word.
inline constexpr std::size_t phraseOffers = 4;
// Candidates of each word of a group.
inline constexpr std::size_t candidatesPerWord = 4;

// The readings found so far, each row once, in the order found; `add` says whether the row
// is a headword's (-1 is none).
class ReadingList {
public:
    bool add(std::ptrdiff_t row, std::u16string_view how = {})
    {
        if (row < 0)
            return false;
        if (std::none_of(m_readings.begin(), m_readings.end(),
                         [&](const WordReading &r) { return r.row == row; }))
            m_readings.push_back({row, std::u16string(how)});
        return true;
    }
    // The first `limit` of `rows`, each added.
    void addFirst(std::span<const std::int32_t> rows, std::size_t limit = SIZE_MAX,
                  std::u16string_view how = {})
    {
        for (std::size_t i = 0; i < rows.size() && i < limit; ++i)
            add(rows[i], how);
    }
    bool empty() const { return m_readings.empty(); }
    std::vector<WordReading> take() { return std::move(m_readings); }

private:
    std::vector<WordReading> m_readings;
};
