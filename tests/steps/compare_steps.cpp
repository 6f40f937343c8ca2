/*
 * Compares two implementations of one interest step bit by bit over generated pairs, taking the
 * families of cases in turn. It prints the first differences and a count per family, and the exit
 * status tells whether any pair differed.
 */
#include "platform/core/InterestStep.h"

#include "InterestCases.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The software step against the processor's on pairs drawn from every family in turn; exits 1
// at the first pairs that differ. The count of pairs is the argument, 10^8 unless given.
int main(int argc, char** argv) {
    using testsupport::InterestFamilies;
    const long long pairs = argc > 1 ? std::atoll(argv[1]) : 100'000'000;
    constexpr int MaxShown = 10;
    // The fixed seed is meant to repeat the same pairs, so that a difference can be reproduced.
    testsupport::InterestCases cases(20261222);
    constexpr auto Families = std::size(InterestFamilies);
    long long compared[Families] = {};
    long long differing = 0;
    for (long long i = 0; i < pairs; ++i) {
        // The remainder deals pairs out evenly: the families' counts differ by at most one.
        const auto family = static_cast<std::size_t>(i % static_cast<long long>(Families));
        const auto [K, p] = cases.Next(InterestFamilies[family]);
        const platform::Real software = platform::SoftwareInterestStep(K, p);
        const platform::Real hardware = platform::HardwareInterestStep(K, p);
        ++compared[family];
        // Comparing bits tells 0.0 from -0.0 and lets identical NaNs match, which == would not.
        if (std::bit_cast<std::uint64_t>(software) != std::bit_cast<std::uint64_t>(hardware)) {
            // Every difference counts, but only the first ten are printed; the loop still runs to
            // the end.
            if (++differing <= MaxShown)
                std::printf("%s: K = %a, p = %a: software %a, x87 %a\n",
                            testsupport::FamilyName(InterestFamilies[family]), K, p, software,
                            hardware);
        }
    }
    for (std::size_t family = 0; family < Families; ++family)
        std::printf("%-15s %lld pairs\n", testsupport::FamilyName(InterestFamilies[family]),
                    compared[family]);
    std::printf("%lld pairs compared, %lld differ\n", pairs, differing);
    return differing == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
