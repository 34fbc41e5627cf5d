/*
 * Designs the bank's fixed filters for the current sample rate from a table of filter types,
 * frequencies, Q values and decibel gains, and runs a consecutive index range of them in series.
 * prepare() readies every filter, then gives each its design; process() gathers pointers to the
 * chosen filters and hands them to the filter type's cascade routine.
 */
#include "FixedFilterBank.h"

#include <cmath>

namespace VA
{

namespace
{
    float dbToGain (float decibels)
    {
        // Decibels to amplitude ratio: -10 dB gives about 0.316, +20 dB gives 10.
        return std::pow (10.0f, decibels / 20.0f);
    }
}

CoeffIIR<float>::Ptr FixedFilterBank::design (Index index, double sampleRate)
{
    using C = CoeffIIR<float>;

    switch (index)
    {
        case modHighPass:       return C::makeAnalogHighPass (sampleRate, 390.0f, 1.0f);
        case modLowPass:        return C::makeAnalogLowPass (sampleRate, 3400.0f, 1.0f);
        case modLowPassGain:    return C::makeAnalogLowPass (sampleRate, 3400.0f, dbToGain (2.0f));
        case modPeak:           return C::makeAnalogPeak (sampleRate, 1541.0f, 1.0f, dbToGain (-10.0f));
        case gritPreHighPass:   return C::makeAnalogHighPass1 (sampleRate, 460.0f, dbToGain (-10.0f));
        case gritLowShelf:      return C::makeAnalogLowShelf1 (sampleRate, 40.0f, dbToGain (13.0f));
        case gritPeak:          return C::makeAnalogPeak (sampleRate, 1462.0f, 0.84f, dbToGain (-9.8f));
        case gritLowPass:       return C::makeAnalogLowPass (sampleRate, 6900.0f, 1.0f);
        case gritLowPassGain:   return C::makeAnalogLowPass (sampleRate, 6900.0f, dbToGain (-18.0f));
        case reverbHighShelf:   return C::makeAnalogHighShelf1 (sampleRate, 8173.0f, dbToGain (5.6f));
        case reverbPeak:        return C::makeAnalogPeak (sampleRate, 946.0f, 0.75f, dbToGain (-6.3f));
        case numFilters:        break;
    }

    // Reached only for numFilters or a value outside the enum; a default-constructed set is
    // returned rather than nothing.
    jassertfalse;
    return new C();
}

void FixedFilterBank::prepare (double sampleRate)
{
    for (auto& filter : filters)
        filter.prepare();

    // Designs are assigned only after every filter is prepared, one per index in enum order.
    for (int i = 0; i < numFilters; ++i)
        filters[(size_t) i].setCoefficients (*design ((Index) i, sampleRate));
}

void FixedFilterBank::reset() noexcept
{
    for (auto& filter : filters)
        filter.reset();
}

void FixedFilterBank::process (Index first, Index last, float* frames, int numFrames) noexcept
{
    Filter* run[numFilters] {};
    int count = 0;

    // Pointers in index order; first greater than last collects none and passes a count of 0.
    for (int i = first; i <= last; ++i)
        run[count++] = &filters[(size_t) i];

    Filter::processCascade (run, count, frames, numFrames);
}

} // namespace VA
