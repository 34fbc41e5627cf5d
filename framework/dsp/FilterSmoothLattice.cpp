#include "FilterSmoothLattice.h"

#include "InterleavedBlock.h"

#include <algorithm>
#include <cmath>

namespace VA
{

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::setRampDurationSeconds (double newDurationSeconds)
{
    if (newDurationSeconds != rampDurationSeconds)
    {
        rampDurationSeconds = newDurationSeconds;
        reset();
    }
}

template <typename SampleType, typename CoeffType, int NumChannels>
int FilterSmoothLattice<SampleType, CoeffType, NumChannels>::getRampLength() const noexcept
{
    return (int) std::floor (rampDurationSeconds * sampleRate);
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    state = std::make_unique<SampleType[]> ((size_t) (2 * NumChannels));

    takePublishedSet();

    if (sampleRate > 0.0)
        for (auto& c : coefficients)
            c.reset (getRampLength());
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::setCoefficients (const CoeffLattice<CoeffType>& lattice)
{
    const auto n = lattice.coefficients.size();
    const auto newOrder = n >= 1 ? (n - 1) / 2 : -1;
    const auto hasValues = sampleRate > 0.0 && n >= 3 && n <= 6;

    const juce::SpinLock::ScopedLockType writer (writerLock);

    const auto sequence = publishedSequence.load (std::memory_order_relaxed);
    publishedSequence.store (sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);

    publishedOrder.store (newOrder, std::memory_order_relaxed);
    publishedHasValues.store (hasValues, std::memory_order_relaxed);

    if (hasValues)
        for (int i = 0; i < std::min (n, numSlots); ++i)
            publishedValues[(size_t) i].store (lattice.coefficients.getUnchecked (i), std::memory_order_relaxed);

    publishedSequence.store (sequence + 2, std::memory_order_release);
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::takePublishedSet() noexcept
{
    const auto before = publishedSequence.load (std::memory_order_acquire);

    if (before == takenSequence || (before & 1u) != 0)
        return; // nothing new, or a writer is mid-set: take it at the next block

    const auto newOrder = publishedOrder.load (std::memory_order_relaxed);
    const auto hasValues = publishedHasValues.load (std::memory_order_relaxed);
    std::array<CoeffType, numSlots> values;

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = publishedValues[i].load (std::memory_order_relaxed);

    std::atomic_thread_fence (std::memory_order_acquire);

    if (publishedSequence.load (std::memory_order_relaxed) != before)
        return; // overwritten while reading: the newer set is taken next time

    takenSequence = before;
    order = (size_t) newOrder;

    if (hasValues)
    {
        const auto numToSet = newOrder == 1 ? 3 : 5;

        for (int i = 0; i < numToSet; ++i)
            coefficients[(size_t) i].setTargetValue (values[(size_t) i]);
    }
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::reset()
{
    takePublishedSet();

    if (sampleRate > 0.0)
        for (auto& c : coefficients)
            c.reset (getRampLength());

    if (state != nullptr)
        std::fill (state.get(), state.get() + 2 * NumChannels, SampleType());
}

template <typename SampleType, typename CoeffType, int NumChannels>
bool FilterSmoothLattice<SampleType, CoeffType, NumChannels>::isSmoothing() const noexcept
{
    return std::any_of (coefficients.begin(), coefficients.end(), [] (const auto& c) { return c.isSmoothing(); });
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::process (const juce::dsp::ProcessContextReplacing<SampleType>& context) noexcept
{
    process (InterleavedBlock::input (context), InterleavedBlock::output (context), InterleavedBlock::numFrames (context));
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::process (const SampleType* input, SampleType* output, int numFrames) noexcept
{
    takePublishedSet();

    if (order == 2 && state != nullptr)
        processOrder<2> (input, output, numFrames);
    else if (order == 1 && state != nullptr)
        processOrder<1> (input, output, numFrames);
    else if (input != output)
        std::copy (input, input + NumChannels * numFrames, output);
}

template <typename SampleType, typename CoeffType, int NumChannels>
template <int Order>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::processOrder (const SampleType* input, SampleType* output, int numFrames) noexcept
{
    constexpr int usedSlots = Order == 2 ? 5 : 3;

    SampleType g0[(size_t) NumChannels], g1[(size_t) NumChannels];

    for (int c = 0; c < NumChannels; ++c)
    {
        g0[c] = state[(size_t) c];
        g1[c] = state[(size_t) (NumChannels + c)];
    }

    const auto anySmoothing = [this]
    {
        for (int s = 0; s < usedSlots; ++s)
            if (coefficients[(size_t) s].isSmoothing())
                return true;

        return false;
    };

    const auto filterFrame = [&g0, &g1] (const SampleType* in, SampleType* out,
                                         CoeffType tap0, CoeffType tap1, CoeffType k1, CoeffType tap2, CoeffType k2) noexcept
    {
        for (int c = 0; c < NumChannels; ++c)
        {
            const auto x = in[c];

            if constexpr (Order == 2)
            {
                const auto f1 = x - k2 * g1[c];
                const auto f0 = f1 - k1 * g0[c];
                const auto b1 = k1 * f0 + g0[c];
                out[c] = tap0 * f0 + tap1 * b1 + tap2 * (k2 * f1 + g1[c]);
                g1[c] = b1;
                g0[c] = f0;
            }
            else
            {
                juce::ignoreUnused (tap2, k2);
                const auto f0 = x - k1 * g0[c];
                out[c] = tap0 * f0 + tap1 * (k1 * f0 + g0[c]);
                g0[c] = f0;
            }
        }
    };

    int i = 0;

    // Ramp phase: every used slot advances once per frame.
    for (; i < numFrames && anySmoothing(); ++i)
    {
        const auto tap0 = coefficients[0].getNextValue();
        const auto tap1 = coefficients[1].getNextValue();
        const auto k1 = coefficients[2].getNextValue();
        const auto tap2 = Order == 2 ? coefficients[3].getNextValue() : CoeffType();
        const auto k2 = Order == 2 ? coefficients[4].getNextValue() : CoeffType();

        filterFrame (input + NumChannels * i, output + NumChannels * i, tap0, tap1, k1, tap2, k2);
    }

    // Settled: constant parameters held in locals.
    const auto tap0 = coefficients[0].getTargetValue();
    const auto tap1 = coefficients[1].getTargetValue();
    const auto k1 = coefficients[2].getTargetValue();
    const auto tap2 = coefficients[3].getTargetValue();
    const auto k2 = coefficients[4].getTargetValue();

    for (; i < numFrames; ++i)
        filterFrame (input + NumChannels * i, output + NumChannels * i, tap0, tap1, k1, tap2, k2);

    for (int c = 0; c < NumChannels; ++c)
    {
        state[(size_t) c] = g0[c];
        state[(size_t) (NumChannels + c)] = g1[c];
    }
}

template class FilterSmoothLattice<float, float, 2>;

} // namespace VA
