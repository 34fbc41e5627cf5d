/*
 * Builds the coefficient lattices for the delay and reverb send filters; only the delay filter
 * turns its normalised control into a cut-off first.
 */
#include "SendFilters.h"

#include <cmath>

using Lattice = VA::CoeffLattice<float>;

float SendFilters::getDelayFilterFrequency (float normalised) noexcept
{
    const auto v = juce::jlimit (0.0f, 1.0f, 1.0f - normalised);
    // exp(log v / 0.3) is v^(1/0.3), with v = 0 kept apart because log 0 is infinite; u = 0.5
    // gives 0.5^3.33 ≈ 0.099, so about 1670 Hz.
    const auto shaped = v > 0.0f ? std::exp (std::log (v) / 0.3f) : 0.0f;
    return 14800.0f * shaped + 200.0f;
}

Lattice::Ptr SendFilters::designDelayFilter (double sampleRate, float normalised)
{
    return Lattice::makeAnalogLowPass (sampleRate, getDelayFilterFrequency (normalised), 1.0f);
}

Lattice::Ptr SendFilters::designReverbLowCut (double sampleRate, float frequencyHz)
{
    return Lattice::makeAnalogHighPass (sampleRate, frequencyHz, reverbLowCutGain);
}

Lattice::Ptr SendFilters::designReverbHighCut (double sampleRate, float frequencyHz)
{
    return Lattice::makeAnalogLowPass (sampleRate, frequencyHz, 1.0f);
}
