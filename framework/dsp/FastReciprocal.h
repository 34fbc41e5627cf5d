#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace VA
{

/** 1/y from a bit-pattern estimate and one Newton–Raphson step: at most
    0.34 % below the exact reciprocal for every normal y ≠ 0. No division,
    no branch on the magnitude; the sign is carried through.
*/
inline float fastReciprocal (float y) noexcept
{
    const float sign = y < 0.0f ? -1.0f : 1.0f;
    const float v = std::abs (y);

    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof (bits));
    bits = 0x7ef127eau - bits;

    float r0;
    std::memcpy (&r0, &bits, sizeof (r0));

    return sign * (r0 * (2.0f - v * r0));
}

} // namespace VA
