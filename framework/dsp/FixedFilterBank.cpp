#include "FixedFilterBank.h"

#include <cmath>

namespace VA
{

namespace
{
    float dbToGain (float decibels)
    {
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

    jassertfalse;
    return new C();
}

void FixedFilterBank::prepare (double sampleRate)
{
    for (auto& filter : filters)
        filter.prepare();

    for (int i = 0; i < numFilters; ++i)
        filters[(size_t) i].setCoefficients (*design ((Index) i, sampleRate));
}

void FixedFilterBank::reset() noexcept
{
    for (auto& filter : filters)
        filter.reset();
}

namespace
{
    /** Filters in series, each frame through all of them before the next:
        the filters' recursions are independent of one another, so the
        processor overlaps them instead of waiting on one at a time. A
        first-order filter runs as a biquad with b2 = a2 = 0, which adds only
        exact zeros. The arithmetic of each filter is that of FilterDF2.
    */
    template <size_t NumFilters>
    void processCascade (std::array<FilterDF2<float, float, 2>*, 4> chain, float* frames, int numFrames) noexcept
    {
        float b0[NumFilters], b1[NumFilters], b2[NumFilters], a1[NumFilters], a2[NumFilters];
        float s1[NumFilters][2], s2[NumFilters][2];

        for (size_t f = 0; f < NumFilters; ++f)
        {
            const auto& coefficients = chain[f]->getCoefficients();
            const auto* c = coefficients.getRawCoefficients();
            const auto second = coefficients.coefficients.size() == 5;
            b0[f] = c[0];
            b1[f] = c[1];
            b2[f] = second ? c[2] : 0.0f;
            a1[f] = second ? c[3] : c[2];
            a2[f] = second ? c[4] : 0.0f;

            const auto* state = chain[f]->getState();
            for (int ch = 0; ch < 2; ++ch)
            {
                s1[f][ch] = state[ch];
                s2[f][ch] = state[2 + ch];
            }
        }

        for (int i = 0; i < numFrames; ++i)
        {
            auto* frame = frames + 2 * i;

            for (int ch = 0; ch < 2; ++ch)
            {
                auto x = frame[ch];

                for (size_t f = 0; f < NumFilters; ++f)
                {
                    const auto y = b0[f] * x + s1[f][ch];
                    s1[f][ch] = b1[f] * x - a1[f] * y + s2[f][ch];
                    s2[f][ch] = b2[f] * x - a2[f] * y;
                    x = y;
                }

                frame[ch] = x;
            }
        }

        for (size_t f = 0; f < NumFilters; ++f)
        {
            auto* state = chain[f]->getState();
            for (int ch = 0; ch < 2; ++ch)
            {
                state[ch] = s1[f][ch];
                state[2 + ch] = s2[f][ch];
            }
        }
    }
}

void FixedFilterBank::process (Index first, Index last, float* frames, int numFrames) noexcept
{
    // Runs of up to four prepared first- or second-order filters go through
    // the fused cascade; anything else one filter at a time.
    std::array<Filter*, 4> chain {};
    int count = 0;

    const auto flush = [&]
    {
        switch (count)
        {
            case 1:  processCascade<1> (chain, frames, numFrames); break;
            case 2:  processCascade<2> (chain, frames, numFrames); break;
            case 3:  processCascade<3> (chain, frames, numFrames); break;
            case 4:  processCascade<4> (chain, frames, numFrames); break;
            default: break;
        }
        count = 0;
    };

    for (int i = first; i <= last; ++i)
    {
        auto& filter = filters[(size_t) i];
        const auto size = filter.getCoefficients().coefficients.size();

        if (filter.getState() != nullptr && (size == 3 || size == 5))
        {
            chain[(size_t) count++] = &filter;
            if (count == 4)
                flush();
        }
        else
        {
            flush();
            filter.process (frames, numFrames);
        }
    }

    flush();
}

} // namespace VA
