#pragma once

// The table of Hofstadter Q's terms, in memory the size of the sequence asks for.

#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>

namespace funktionen {

using platform::Integer;

// The terms of the sequence known so far, 4 bytes each, zeroed at first: 0 marks a term not yet
// known (every term is positive). Throws std::bad_alloc.
class QTable {
public:
    explicit QTable(Integer n);
    ~QTable();
    QTable(const QTable&) = delete;
    QTable& operator=(const QTable&) = delete;

    Integer& operator[](Integer k) noexcept { return terms_[static_cast<std::size_t>(k)]; }
    // A term the table holds, 1 for k < 3.
    Integer Known(Integer k) const noexcept {
        return k < 3 ? 1 : terms_[static_cast<std::size_t>(k)];
    }

    // The calls the definition's plain recursion makes for term n, at most Tally::CountLimit:
    // calls(k) = 1 + calls(k − 1) + calls(k − Q(k − 1)) + calls(k − 2) + calls(k − Q(k − 2)).
    // The counts grow exponentially, so this ends after a few dozen terms.
    std::int64_t CallsWithoutTable(Integer n) const;

private:
    std::size_t bytes_ = 0;
    void* mapped_ = nullptr;
    Integer* terms_ = nullptr;
};

} // namespace funktionen
