#include "funktionen/QTable.h"

#include "course/Tally.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace funktionen {

namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;

// A table of up to a huge page reuses its thread's own memory: mapped and unmapped anew for
// every computation, its pages would be faulted in every time, at a cost near that of computing
// a small n. A thread holds one table at a time: HofstadterQ calls nothing that computes another.
Integer* SmallTable() {
    thread_local std::unique_ptr<Integer[]> small;
    if (!small)
        small.reset(new Integer[HugePage / sizeof(Integer)]);
    return small.get();
}

} // namespace

// A larger table is mapped for itself alone, in huge pages where the system grants them on
// request: the recursion reads the table all over, and with small pages most of those reads
// would first walk the page tables.
QTable::QTable(Integer n) {
    const std::size_t count = static_cast<std::size_t>(std::max(n, 2)) + 1;
    if (count * sizeof(Integer) <= HugePage) {
        terms_ = SmallTable();
        std::fill_n(terms_, count, 0);
        return;
    }
    bytes_ = count * sizeof(Integer) + HugePage;
    void* mapped =
        mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    mapped_ = mapped;
    // On a huge page's boundary, so that the first one is whole; a refusal costs nothing.
    const auto address = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (address + HugePage - 1) & ~(HugePage - 1);
    terms_ = reinterpret_cast<Integer*>(aligned);
    madvise(terms_, bytes_ - (aligned - address), MADV_HUGEPAGE);
}

QTable::~QTable() {
    if (mapped_ != nullptr)
        munmap(mapped_, bytes_);
}

std::int64_t QTable::CallsWithoutTable(Integer n) const {
    std::vector<std::int64_t> calls = {1, 1, 1};
    const auto at = [&calls](Integer i) { return calls[static_cast<std::size_t>(i)]; };
    for (Integer k = 3; k <= n; ++k) {
        std::int64_t sum = 1;
        for (const std::int64_t part :
             {at(k - 1), at(k - Known(k - 1)), at(k - 2), at(k - Known(k - 2))})
            if (__builtin_add_overflow(sum, part, &sum))
                return course::Tally::CountLimit;
        calls.push_back(sum);
    }
    return calls[static_cast<std::size_t>(std::max(n, 0))];
}

} // namespace funktionen
