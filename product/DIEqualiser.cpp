/*
 * Runs seven smoothed filter bands in series and designs each band from parameter values. Every
 * update function builds one coefficient set with CoeffLattice and passes it to that band's filter
 * through setBand. Q values that follow a gain control come from five-point tables read by lookup.
 * process hands all bands to the filter's cascade routine in one call.
 */
#include "DIEqualiser.h"

using Lattice = VA::CoeffLattice<float>;

void DIEqualiser::prepare (double sampleRate, double rampSeconds)
{
    for (auto& filter : filters)
    {
        filter.setRampDurationSeconds (rampSeconds);
        filter.prepare (sampleRate);
    }
}

void DIEqualiser::reset()
{
    for (auto& filter : filters)
        filter.reset();
}

void DIEqualiser::process (float* frames, int numFrames) noexcept
{
    // A fixed-size stack array of band pointers, so building the cascade allocates nothing on the
    // audio thread.
    Filter* bands[numBands];
    for (size_t b = 0; b < (size_t) numBands; ++b)
        bands[b] = &filters[b];

    Filter::processCascade (bands, numBands, frames, numFrames);
}

//==============================================================================
float DIEqualiser::lookup (const Table& table, float u) noexcept
{
    const auto t = juce::jlimit (0.0f, 1.0f, u) * 4.0f;
    const auto i = (int) t;
    // j stops at 3, so at u = 1 (t = 4, i = 4) the second read is table[4] and the step adds 0.
    // Example: lowQTable at u = 0.125 gives t = 0.5, i = 0, so 0.64 + (0.37 − 0.64) · 0.5 = 0.505.
    const auto j = juce::jmin (i, 3);
    return table[(size_t) i] + (table[(size_t) (j + 1)] - table[(size_t) i]) * (t - (float) i);
}

float DIEqualiser::getLowQ (float u) noexcept         { return lookup (lowQTable, u); }
float DIEqualiser::getTrebleQ (float u) noexcept      { return lookup (trebleQTable, u); }
float DIEqualiser::getPresenceQ (float u) noexcept    { return lookup (presenceQTable, u); }

float DIEqualiser::getMidQ (float gainNormalised, float frequencyNormalised) noexcept
{
    const auto q1 = lookup (midLowestQTable, gainNormalised);
    const auto q2 = lookup (midHighestQTable, gainNormalised);
    const auto v = juce::jlimit (0.0f, 1.0f, frequencyNormalised);
    // Blends the two gain-indexed Qs by the normalised frequency. Example: gain 0.5 gives q1 =
    // 0.88 and q2 = 0.60; frequency 0.25 gives 0.88 − 0.28 · 0.25 = 0.81.
    return q1 + (q2 - q1) * v;
}

float DIEqualiser::toGain (float decibels) noexcept
{
    return juce::Decibels::decibelsToGain (decibels);
}

//==============================================================================
void DIEqualiser::setBand (Band band, const Lattice::Ptr& design)
{
    // design is dereferenced, so it must hold a coefficient set.
    filters[(size_t) band].setCoefficients (*design);
}

void DIEqualiser::updateLowCut (double sampleRate, float frequencyHz)
{
    setBand (lowCutBand, Lattice::makeAnalogHighPass (sampleRate, frequencyHz, 1.0f));
}

void DIEqualiser::updateHighCut (double sampleRate, float frequencyHz)
{
    setBand (highCutBand, Lattice::makeAnalogLowPass (sampleRate, frequencyHz, 1.0f));
}

void DIEqualiser::updateLow (double sampleRate, float gainDb, float gainNormalised)
{
    setBand (lowBand, Lattice::makeAnalogPeak (sampleRate, lowFrequency, getLowQ (gainNormalised), toGain (gainDb)));
}

void DIEqualiser::updateMid (double sampleRate, float gainDb, float gainNormalised, float frequencyHz, float frequencyNormalised)
{
    setBand (midBand, Lattice::makeAnalogPeak (sampleRate, frequencyHz, getMidQ (gainNormalised, frequencyNormalised), toGain (gainDb)));
}

void DIEqualiser::updateTreble (double sampleRate, float gainDb, float gainNormalised)
{
    setBand (trebleBand, Lattice::makeAnalogPeak (sampleRate, trebleFrequency, getTrebleQ (gainNormalised), toGain (gainDb)));
}

void DIEqualiser::updateNotch (double sampleRate, float gainDb, float frequencyHz, float q)
{
    // Unlike the other peak bands, the notch takes its Q straight from the caller rather than from
    // a table.
    setBand (notchBand, Lattice::makeAnalogPeak (sampleRate, frequencyHz, q, toGain (gainDb)));
}

void DIEqualiser::updatePresence (double sampleRate, float gainDb, float gainNormalised)
{
    // Presence is a high shelf, not a peak, at the fixed presenceFrequency.
    setBand (presenceBand, Lattice::makeAnalogHighShelf (sampleRate, presenceFrequency, getPresenceQ (gainNormalised), toGain (gainDb)));
}
