#pragma once

#include "platform/core/Types.h"

#include <cfloat>

#if defined(__FAST_MATH__)
#error "-ffast-math rewrites the compound-interest step; build without it"
#endif

// Where long double is the x87 80-bit format, the processor computes the step itself.
#if LDBL_MANT_DIG == 64
#define REKURSION_HARDWARE_STEP
#endif

namespace platform {

// One year of compound interest: (K * p) / 100 + K, where the product, the quotient and the
// sum are each rounded to the x87 extended format (64-bit significand, to nearest, ties to
// even, an exponent range no finite double can leave), and the sum is rounded once more to a
// double. A result beyond the double range is an infinity; the caller decides what that means.
// The software step gives the x87's bits for every pair of finite doubles; for an infinite or
// NaN argument it gives an infinity or a NaN where the x87 does.
Real SoftwareInterestStep(Real K, Real p);

#ifdef REKURSION_HARDWARE_STEP
inline Real HardwareInterestStep(Real K, Real p) {
    const long double k = K;
    return static_cast<Real>((k * p) / 100.0L + k);
}
#endif

// The step the routines use: the processor's where it has the format, unless the build asks
// for the software step.
inline Real InterestStep(Real K, Real p) {
#if defined(REKURSION_HARDWARE_STEP) && !defined(REKURSION_SOFTWARE_STEP)
    return HardwareInterestStep(K, p);
#else
    return SoftwareInterestStep(K, p);
#endif
}

} // namespace platform
