/*
 * Runs first- and second-order transposed direct form II filters over interleaved frames, keeping
 * state in a heap block of two values per channel. process() picks the order from the coefficient
 * count and works on local copies of the state, writing them back at the end of the block.
 * processCascade() groups consecutive usable filters into runs of up to four. It hands each run to
 * processFused(), which takes every sample through the whole run before the next.
 */
#include "FilterDF2.h"

#include "InterleavedBlock.h"

namespace VA
{

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterDF2<SampleType, CoeffType, NumChannels>::prepare()
{
    stateBlock.calloc ((size_t) (2 * NumChannels));
    // state stays null until this runs, and process() and processCascade() check it; a second call
    // drops the old block and starts from zeros.
    state = stateBlock.get();
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterDF2<SampleType, CoeffType, NumChannels>::setCoefficients (const juce::dsp::IIR::Coefficients<CoeffType>& newCoefficients)
{
    // Only the values are copied, so later changes to the caller's set do not reach this filter.
    coefficients.coefficients = newCoefficients.coefficients;
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterDF2<SampleType, CoeffType, NumChannels>::reset() noexcept
{
    if (state != nullptr)
        std::fill (state, state + 2 * NumChannels, SampleType());
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterDF2<SampleType, CoeffType, NumChannels>::process (const juce::dsp::ProcessContextReplacing<SampleType>& context) noexcept
{
    InterleavedBlock::processInPlace<NumChannels> (context, [this] (SampleType* frames, int numFrames) { process (frames, numFrames); });
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterDF2<SampleType, CoeffType, NumChannels>::process (SampleType* frames, int numFrames) noexcept
{
    if (state == nullptr)
        return;

    const auto numCoefficients = coefficients.coefficients.size();

    if (numCoefficients == 5)
        processOrder<2> (frames, numFrames);
    else if (numCoefficients == 3)
        processOrder<1> (frames, numFrames);
}

template <typename SampleType, typename CoeffType, int NumChannels>
template <int Order>
void FilterDF2<SampleType, CoeffType, NumChannels>::processOrder (SampleType* frames, int numFrames) noexcept
{
    const auto* c = coefficients.getRawCoefficients();
    const auto b0 = c[0], b1 = c[1];
    const auto b2 = Order == 2 ? c[2] : CoeffType();
    const auto a1 = Order == 2 ? c[3] : c[2];
    const auto a2 = Order == 2 ? c[4] : CoeffType();
    juce::ignoreUnused (b2, a2);

    // The block runs on locals rather than reading and writing the heap state each sample.
    SampleType s1[(size_t) NumChannels], s2[(size_t) NumChannels];

    for (int ch = 0; ch < NumChannels; ++ch)
    {
        s1[ch] = state[ch];
        s2[ch] = state[NumChannels + ch];
    }

    for (int i = 0; i < numFrames; ++i)
    {
        auto* frame = frames + NumChannels * i;

        for (int ch = 0; ch < NumChannels; ++ch)
        {
            const auto x = frame[ch];
            // Impulse with b0 = b1 = 0.5 and a1 = 0 (first order): y = 0.5 and s1 = 0.5, then for
            // x = 0 the next y is 0.5.
            const auto y = b0 * x + s1[ch];

            if constexpr (Order == 2)
            {
                s1[ch] = b1 * x - a1 * y + s2[ch];
                s2[ch] = b2 * x - a2 * y;
            }
            else
            {
                // First order never touches s2, which is written back unchanged.
                s1[ch] = b1 * x - a1 * y;
            }

            frame[ch] = y;
        }
    }

    for (int ch = 0; ch < NumChannels; ++ch)
    {
        state[ch] = s1[ch];
        state[NumChannels + ch] = s2[ch];
    }
}

template <typename SampleType, typename CoeffType, int NumChannels>
template <size_t NumFilters>
void FilterDF2<SampleType, CoeffType, NumChannels>::processFused (FilterDF2* const* filters, SampleType* frames, int numFrames) noexcept
{
    // A first-order filter runs as a biquad with b2 = a2 = 0: the extra terms
    // are exact zeros, so its output is unchanged.
    CoeffType b0[NumFilters], b1[NumFilters], b2[NumFilters], a1[NumFilters], a2[NumFilters];
    // Each filter keeps its own state copy per channel, loaded from and stored back to its heap
    // block as in processOrder().
    SampleType s1[NumFilters][(size_t) NumChannels], s2[NumFilters][(size_t) NumChannels];

    for (size_t f = 0; f < NumFilters; ++f)
    {
        const auto* c = filters[f]->coefficients.getRawCoefficients();
        const auto second = filters[f]->coefficients.coefficients.size() == 5;
        b0[f] = c[0];
        b1[f] = c[1];
        b2[f] = second ? c[2] : CoeffType();
        a1[f] = second ? c[3] : c[2];
        a2[f] = second ? c[4] : CoeffType();

        for (size_t ch = 0; ch < (size_t) NumChannels; ++ch)
        {
            s1[f][ch] = filters[f]->state[ch];
            s2[f][ch] = filters[f]->state[(size_t) NumChannels + ch];
        }
    }

    for (int i = 0; i < numFrames; ++i)
    {
        auto* frame = frames + NumChannels * i;

        for (size_t ch = 0; ch < (size_t) NumChannels; ++ch)
        {
            auto x = frame[ch];

            // Each filter's output becomes the next one's input within the same sample, in the
            // order given.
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
        for (size_t ch = 0; ch < (size_t) NumChannels; ++ch)
        {
            filters[f]->state[ch] = s1[f][ch];
            filters[f]->state[(size_t) NumChannels + ch] = s2[f][ch];
        }
    }
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterDF2<SampleType, CoeffType, NumChannels>::processCascade (FilterDF2* const* filters, int numFilters, SampleType* frames, int numFrames) noexcept
{
    // Runs of up to four prepared first- or second-order filters are fused;
    // anything else (unprepared, pass-through sets) runs on its own.
    FilterDF2* run[4] {};
    int count = 0;

    // Runs the collected filters as one fused pass and empties the run; with nothing collected it
    // does nothing.
    const auto flush = [&]
    {
        switch (count)
        {
            case 1:  processFused<1> (run, frames, numFrames); break;
            case 2:  processFused<2> (run, frames, numFrames); break;
            case 3:  processFused<3> (run, frames, numFrames); break;
            case 4:  processFused<4> (run, frames, numFrames); break;
            default: break;
        }
        count = 0;
    };

    for (int i = 0; i < numFilters; ++i)
    {
        auto* filter = filters[i];
        const auto size = filter->coefficients.coefficients.size();

        // Only prepared filters with 3 or 5 values can be fused, since processFused() reads their
        // state and coefficients without checking.
        if (filter->state != nullptr && (size == 3 || size == 5))
        {
            run[count++] = filter;
            if (count == 4)
                flush();
        }
        else
        {
            // Flushing first keeps the series order: [A, B, C, D] with C unprepared runs A and B
            // fused, then C alone, and D in the final flush.
            flush();
            filter->process (frames, numFrames);
        }
    }

    // Runs any group shorter than four left at the end.
    flush();
}

// Only the float, float, stereo form is compiled here.
template class FilterDF2<float, float, 2>;

} // namespace VA
