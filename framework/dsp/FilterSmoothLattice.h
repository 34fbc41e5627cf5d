#pragma once

#include "CoeffLattice.h"

#include <array>
#include <atomic>
#include <memory>

namespace VA
{

/** A first- or second-order lattice–ladder filter for interleaved frames
    whose parameters glide linearly to each new setting.

    Each of the five lattice parameters (tap0, tap1, k1, tap2, k2) is a linear
    ramp over the ramp duration; with constant parameters the output is the
    transfer function of the set the lattice was made from. Before the first
    coefficient set (order 0) or after an empty one the block passes unchanged.

    Threads: setCoefficients() may be called on any thread while the audio
    thread runs process(); the set is published through a sequence counter
    and taken as the ramps' new targets at the start of the next block, so the
    audio thread never sees half a set and a newer set is never lost. Writers
    are serialised among themselves; process() never waits for them.
    prepare(), reset() and setRampDurationSeconds() must not overlap process().

    Allocation: prepare() allocates the state; process() never allocates.
*/
template <typename SampleType, typename CoeffType, int NumChannels>
class FilterSmoothLattice
{
public:
    FilterSmoothLattice() = default;

    /** Ramp length of every parameter; a changed value resets the filter. */
    void setRampDurationSeconds (double newDurationSeconds);

    /** Stores the sample rate, allocates a zeroed state and ends every ramp at its target. */
    void prepare (double newSampleRate);

    void prepare (const juce::dsp::ProcessSpec& spec)    { prepare (spec.sampleRate); }

    /** Takes a lattice set as the new targets (ignored while unprepared,
        except for the order). Any thread.
    */
    void setCoefficients (const CoeffLattice<CoeffType>& lattice);

    /** Ends every ramp at its target and zeroes the state. */
    void reset();

    /** Filters interleaved frames in place. Audio thread; no allocation. */
    void process (const juce::dsp::ProcessContextReplacing<SampleType>& context) noexcept;

    /** Filters numFrames interleaved frames from input to output (may be the same memory). */
    void process (const SampleType* input, SampleType* output, int numFrames) noexcept;

    /** Runs filters in series over numFrames interleaved frames, in place.
        When none of them ramps, each frame goes through all of them before
        the next, so the processor overlaps their independent recursions; the
        result is that of calling process() on each in turn, bit for bit.
        Audio thread; no allocation.
    */
    static void processCascade (FilterSmoothLattice* const* filters, int numFilters, SampleType* frames, int numFrames) noexcept;

    //==============================================================================
    /** 1 or 2 from the last set given, 0 before any (or another value after an empty set). */
    size_t getOrder() const noexcept    { return (size_t) publishedOrder.load (std::memory_order_relaxed); }

    /** Current and target value of one parameter slot as the audio thread last saw them. */
    CoeffType getCurrentValue (int slot) const noexcept    { return coefficients[(size_t) slot].getCurrentValue(); }
    CoeffType getTargetValue (int slot) const noexcept     { return coefficients[(size_t) slot].getTargetValue(); }

    /** True while any slot ramps. */
    bool isSmoothing() const noexcept;

    double getSampleRate() const noexcept             { return sampleRate; }
    double getRampDurationSeconds() const noexcept    { return rampDurationSeconds; }

    static constexpr int numSlots = 5;

private:
    void takePublishedSet() noexcept;
    int getRampLength() const noexcept;

    template <int Order>
    void processOrder (const SampleType* input, SampleType* output, int numFrames) noexcept;

    /** True when the filter runs a first- or second-order set with every used slot settled. */
    bool isSettledForCascade() const noexcept;

    template <size_t NumFilters>
    static void processFused (FilterSmoothLattice* const* filters, SampleType* frames, int numFrames) noexcept;

    std::array<juce::SmoothedValue<CoeffType, juce::ValueSmoothingTypes::Linear>, numSlots> coefficients;
    double sampleRate = 0.0;
    double rampDurationSeconds = 0.05;
    std::unique_ptr<SampleType[]> state;
    size_t order = 0;

    // Published by setCoefficients(), taken by the audio thread.
    std::array<std::atomic<CoeffType>, numSlots> publishedValues {};
    std::atomic<int> publishedOrder { 0 };
    std::atomic<bool> publishedHasValues { false };
    std::atomic<unsigned int> publishedSequence { 0 };
    unsigned int takenSequence = 0;
    juce::SpinLock writerLock;

    JUCE_LEAK_DETECTOR (FilterSmoothLattice)
};

} // namespace VA
