/*
 * Runs a first- or second-order lattice-ladder filter over interleaved frames, with each of five
 * parameters ramped linearly towards coefficient sets handed over from other threads.
 * setCoefficients() writes a set into atomics under a sequence counter, and takePublishedSet()
 * moves it into the ramps' targets at the start of each block and in prepare() and reset().
 * process() picks processOrder() by the taken order, or passes the block through. processOrder()
 * uses per-sample ramped parameters until every used slot settles, then constant ones.
 * processCascade() chains filters and, when all are settled, uses processFused() to push each
 * frame through every filter in turn. The recursion state is one array of 2 * NumChannels values:
 * g0 per channel, then g1.
 */
#include "FilterSmoothLattice.h"

#include "InterleavedBlock.h"

#include <algorithm>
#include <cmath>

namespace VA
{

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::setRampDurationSeconds (double newDurationSeconds)
{
    // Exact comparison, so only a changed duration resets; repeating the same value keeps the
    // state and running ramps.
    if (newDurationSeconds != rampDurationSeconds)
    {
        rampDurationSeconds = newDurationSeconds;
        // reset() takes any pending set, ends every ramp at its target with the new length and
        // zeroes the state.
        reset();
    }
}

template <typename SampleType, typename CoeffType, int NumChannels>
int FilterSmoothLattice<SampleType, CoeffType, NumChannels>::getRampLength() const noexcept
{
    // Ramp length in samples, rounded down: 0.05 s at 48000 Hz gives 2400 steps, and a duration
    // under one sample gives 0.
    return (int) std::floor (rampDurationSeconds * sampleRate);
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    // make_unique for arrays value-initialises, so g0 and g1 start at zero.
    state = std::make_unique<SampleType[]> ((size_t) (2 * NumChannels));

    // A set published before preparation gives its order here but no values, since
    // setCoefficients() marks values present only once the sample rate is positive.
    takePublishedSet();

    // Without a valid rate the ramp lengths stay as they were; otherwise every slot jumps to its
    // target.
    if (sampleRate > 0.0)
        for (auto& c : coefficients)
            c.reset (getRampLength());
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::setCoefficients (const CoeffLattice<CoeffType>& lattice)
{
    const auto n = lattice.coefficients.size();
    // Order from the count of values: 3 or 4 give 1, 5 or 6 give 2, 1 or 2 give 0, and an empty
    // set gives -1.
    const auto newOrder = n >= 1 ? (n - 1) / 2 : -1;
    // Values are published only for 3 to 6 entries and only once prepared; other sizes still
    // publish their order.
    const auto hasValues = sampleRate > 0.0 && n >= 3 && n <= 6;

    // Keeps two writers from interleaving their stores; the audio thread never takes this lock.
    const juce::SpinLock::ScopedLockType writer (writerLock);

    // Sequence-lock write: the counter is odd while values change and even when done, for example
    // 4, then 5, then 6.
    const auto sequence = publishedSequence.load (std::memory_order_relaxed);
    publishedSequence.store (sequence + 1, std::memory_order_relaxed);
    // Orders the odd count before the value stores, so a reader that loads any new value also sees
    // a changed count on its second read.
    std::atomic_thread_fence (std::memory_order_release);

    publishedOrder.store (newOrder, std::memory_order_relaxed);
    publishedHasValues.store (hasValues, std::memory_order_relaxed);

    // At most five entries are stored; a sixth value is dropped.
    if (hasValues)
        for (int i = 0; i < std::min (n, numSlots); ++i)
            publishedValues[(size_t) i].store (lattice.coefficients.getUnchecked (i), std::memory_order_relaxed);

    // The release store publishes every value store together with the even count.
    publishedSequence.store (sequence + 2, std::memory_order_release);
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::takePublishedSet() noexcept
{
    // Acquire pairs with the writer's final release store.
    const auto before = publishedSequence.load (std::memory_order_acquire);

    if (before == takenSequence || (before & 1u) != 0)
        return; // nothing new, or a writer is mid-set: take it at the next block

    const auto newOrder = publishedOrder.load (std::memory_order_relaxed);
    const auto hasValues = publishedHasValues.load (std::memory_order_relaxed);
    // Values go into a local copy first because they may be torn; nothing is applied until the
    // recheck passes.
    std::array<CoeffType, numSlots> values;

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = publishedValues[i].load (std::memory_order_relaxed);

    // Keeps the value loads before the second counter read, pairing with the writer's release
    // fence.
    std::atomic_thread_fence (std::memory_order_acquire);

    if (publishedSequence.load (std::memory_order_relaxed) != before)
        return; // overwritten while reading: the newer set is taken next time

    // Later calls now return early until a newer set is published.
    takenSequence = before;
    // Taken with or without values; -1 becomes a huge size_t, which process() passes through like
    // 0 or 3 and above.
    order = (size_t) newOrder;

    if (hasValues)
    {
        // Order 1 sets tap0, tap1 and k1 only; slots 3 and 4 keep their earlier targets.
        const auto numToSet = newOrder == 1 ? 3 : 5;

        for (int i = 0; i < numToSet; ++i)
            coefficients[(size_t) i].setTargetValue (values[(size_t) i]);
    }
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::reset()
{
    // Taking the pending set first makes the ramps end at the newest targets.
    takePublishedSet();

    if (sampleRate > 0.0)
        for (auto& c : coefficients)
            c.reset (getRampLength());

    // state is null before prepare(), so reset() then only touches the ramps.
    if (state != nullptr)
        std::fill (state.get(), state.get() + 2 * NumChannels, SampleType());
}

template <typename SampleType, typename CoeffType, int NumChannels>
bool FilterSmoothLattice<SampleType, CoeffType, NumChannels>::isSmoothing() const noexcept
{
    // Checks all five slots, including those the current order does not use.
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
    // New targets take effect only at block starts, never mid-block.
    takePublishedSet();

    // Unprepared filters and any order other than 1 or 2 copy the frames unchanged, or leave them
    // alone in place.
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

    // The state is copied into locals for the block and written back at the end.
    SampleType g0[(size_t) NumChannels], g1[(size_t) NumChannels];

    for (int c = 0; c < NumChannels; ++c)
    {
        g0[c] = state[(size_t) c];
        g1[c] = state[(size_t) (NumChannels + c)];
    }

    // Only used slots end the ramp phase, so stale ramps in slots 3 and 4 do not hold an order-1
    // filter on the per-sample path.
    const auto anySmoothing = [this]
    {
        for (int s = 0; s < usedSlots; ++s)
            if (coefficients[(size_t) s].isSmoothing())
                return true;

        return false;
    };

    // Order 2 runs two lattice stages, k2 against g1 and k1 against g0, and weights f0, b1 and the
    // outer backward value k2 * f1 + g1 by tap0, tap1 and tap2; order 1 is the single k1 stage.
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
                // b1 was formed from the old g0, so g1 must be updated from b1 before g0 is
                // overwritten for the next frame.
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
        // Each call advances one ramp step, so all used slots move in lockstep.
        const auto tap0 = coefficients[0].getNextValue();
        const auto tap1 = coefficients[1].getNextValue();
        const auto k1 = coefficients[2].getNextValue();
        // Order 1 never advances slots 3 and 4 and passes zeros that the lambda ignores.
        const auto tap2 = Order == 2 ? coefficients[3].getNextValue() : CoeffType();
        const auto k2 = Order == 2 ? coefficients[4].getNextValue() : CoeffType();

        filterFrame (input + NumChannels * i, output + NumChannels * i, tap0, tap1, k1, tap2, k2);
    }

    // Settled: constant parameters held in locals.
    const auto tap0 = coefficients[0].getTargetValue();
    // A ramp's last getNextValue() is its target, so switching to targets continues without a
    // jump.
    const auto tap1 = coefficients[1].getTargetValue();
    const auto k1 = coefficients[2].getTargetValue();
    const auto tap2 = coefficients[3].getTargetValue();
    const auto k2 = coefficients[4].getTargetValue();

    for (; i < numFrames; ++i)
        filterFrame (input + NumChannels * i, output + NumChannels * i, tap0, tap1, k1, tap2, k2);

    for (int c = 0; c < NumChannels; ++c)
    {
        // Written back so the next block continues the recursion; for order 1, g1 was never
        // changed.
        state[(size_t) c] = g0[c];
        state[(size_t) (NumChannels + c)] = g1[c];
    }
}

template <typename SampleType, typename CoeffType, int NumChannels>
bool FilterSmoothLattice<SampleType, CoeffType, NumChannels>::isSettledForCascade() const noexcept
{
    // Unprepared or pass-through filters cannot take the fused path.
    if (state == nullptr || (order != 1 && order != 2))
        return false;

    const auto usedSlots = order == 2 ? 5 : 3;
    for (int s = 0; s < usedSlots; ++s)
        if (coefficients[(size_t) s].isSmoothing())
            return false;

    return true;
}

template <typename SampleType, typename CoeffType, int NumChannels>
template <size_t NumFilters>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::processFused (FilterSmoothLattice* const* filters, SampleType* frames, int numFrames) noexcept
{
    // A first-order filter runs the second-order recursion with k2 = tap2 = 0:
    // f1 is then x itself, the extra output term an exact zero, and its
    // unused second state is put back afterwards.
    CoeffType tap0[NumFilters], tap1[NumFilters], k1[NumFilters], tap2[NumFilters], k2[NumFilters];
    SampleType g0[NumFilters][(size_t) NumChannels], g1[NumFilters][(size_t) NumChannels];

    for (size_t f = 0; f < NumFilters; ++f)
    {
        const auto& filter = *filters[f];
        const auto second = filter.order == 2;
        tap0[f] = filter.coefficients[0].getTargetValue();
        tap1[f] = filter.coefficients[1].getTargetValue();
        k1[f] = filter.coefficients[2].getTargetValue();
        tap2[f] = second ? filter.coefficients[3].getTargetValue() : CoeffType();
        k2[f] = second ? filter.coefficients[4].getTargetValue() : CoeffType();

        for (size_t c = 0; c < (size_t) NumChannels; ++c)
        {
            g0[f][c] = filter.state[c];
            g1[f][c] = second ? filter.state[(size_t) NumChannels + c] : SampleType();
        }
    }

    // Each filter's output x feeds the next filter for the same sample, and each filter still sees
    // its own input sequence in order, as when run block by block.
    for (int i = 0; i < numFrames; ++i)
    {
        auto* frame = frames + NumChannels * i;

        for (size_t c = 0; c < (size_t) NumChannels; ++c)
        {
            auto x = frame[c];

            for (size_t f = 0; f < NumFilters; ++f)
            {
                const auto f1 = x - k2[f] * g1[f][c];
                const auto f0 = f1 - k1[f] * g0[f][c];
                const auto b1 = k1[f] * f0 + g0[f][c];
                x = tap0[f] * f0 + tap1[f] * b1 + tap2[f] * (k2[f] * f1 + g1[f][c]);
                g1[f][c] = b1;
                g0[f][c] = f0;
            }

            // Only the last filter's output is written to the buffer.
            frame[c] = x;
        }
    }

    for (size_t f = 0; f < NumFilters; ++f)
    {
        auto& filter = *filters[f];
        for (size_t c = 0; c < (size_t) NumChannels; ++c)
        {
            filter.state[c] = g0[f][c];
            if (filter.order == 2)
                filter.state[(size_t) NumChannels + c] = g1[f][c];
        }
    }
}

template <typename SampleType, typename CoeffType, int NumChannels>
void FilterSmoothLattice<SampleType, CoeffType, NumChannels>::processCascade (FilterSmoothLattice* const* filters, int numFilters,
                                                                               SampleType* frames, int numFrames) noexcept
{
    // An empty list is never settled, so zero filters leave the frames untouched.
    bool settled = numFilters > 0;
    for (int i = 0; i < numFilters; ++i)
    {
        // A set that has just arrived starts a ramp here, which sends this block down the
        // per-filter path.
        filters[i]->takePublishedSet();
        settled = settled && filters[i]->isSettledForCascade();
    }

    if (settled)
    {
        // Fusing covers only 1 to 8 filters, the sizes instantiated here; longer chains fall
        // through.
        switch (numFilters)
        {
            case 1:  processFused<1> (filters, frames, numFrames); return;
            case 2:  processFused<2> (filters, frames, numFrames); return;
            case 3:  processFused<3> (filters, frames, numFrames); return;
            case 4:  processFused<4> (filters, frames, numFrames); return;
            case 5:  processFused<5> (filters, frames, numFrames); return;
            case 6:  processFused<6> (filters, frames, numFrames); return;
            case 7:  processFused<7> (filters, frames, numFrames); return;
            case 8:  processFused<8> (filters, frames, numFrames); return;
            default: break;
        }
    }

    // Each filter processes the whole block in place before the next; its own takePublishedSet()
    // finds nothing new unless a set arrived after the check above.
    for (int i = 0; i < numFilters; ++i)
        filters[i]->process (frames, frames, numFrames);
}

// Only this combination is instantiated, so other parameter types will not link.
template class FilterSmoothLattice<float, float, 2>;

} // namespace VA
