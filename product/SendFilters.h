#pragma once

#include "framework/dsp/CoeffLattice.h"

/** Designs of the smoothed filters on the delay and reverb sends.

    Each returns a new lattice set for the filter's setCoefficients(); they
    allocate, so call them from parameter updates, never from processing.
*/
struct SendFilters
{
    /** Delay low-pass cut-off for the normalised "DelayFilter" u:
        14800·v + 200 Hz with v = clamp(1 − u, 0, 1)^(1/0.3), so 15000 Hz at
        0 and 200 Hz at 1 along a steep curve.
    */
    static float getDelayFilterFrequency (float normalised) noexcept;

    /** The delay filter: Butterworth low-pass at getDelayFilterFrequency(), gain 1. */
    static VA::CoeffLattice<float>::Ptr designDelayFilter (double sampleRate, float normalised);

    /** The reverb low cut: Butterworth high-pass at frequencyHz with a pass-band gain of −8 dB. */
    static VA::CoeffLattice<float>::Ptr designReverbLowCut (double sampleRate, float frequencyHz);

    /** The reverb high cut: Butterworth low-pass at frequencyHz, gain 1. */
    static VA::CoeffLattice<float>::Ptr designReverbHighCut (double sampleRate, float frequencyHz);

    /** 10^(−0.4): the reverb path's fixed −8 dB. */
    static constexpr float reverbLowCutGain = 0.39810717f;
};
