#pragma once

#include <juce_dsp/juce_dsp.h>

namespace VA
{

/** A fixed-coefficient IIR filter for interleaved frames, in transposed
    direct form II: a biquad for a 5-value set [b0, b1, b2, a1, a2], first
    order for a 3-value set [b0, b1, a1]. Any other set passes the signal
    unchanged.

    Thread: prepare(), setCoefficients() and reset() outside process();
    process() on the audio thread. Allocation: prepare() allocates a fresh
    state block and setCoefficients() copies the set; process() allocates
    nothing.
*/
template <typename SampleType, typename CoeffType, int NumChannels>
class FilterDF2
{
public:
    FilterDF2() = default;

    /** Allocates a fresh zeroed state (two values per channel). */
    void prepare();

    void prepare (const juce::dsp::ProcessSpec&)    { prepare(); }

    /** Copies a coefficient set (3 or 5 values). */
    void setCoefficients (const juce::dsp::IIR::Coefficients<CoeffType>& newCoefficients);

    /** Zeroes the state. */
    void reset() noexcept;

    /** Filters interleaved frames in place. */
    void process (const juce::dsp::ProcessContextReplacing<SampleType>& context) noexcept;

    /** Filters numFrames interleaved frames in place. */
    void process (SampleType* frames, int numFrames) noexcept;

    const juce::dsp::IIR::Coefficients<CoeffType>& getCoefficients() const noexcept    { return coefficients; }

    /** Runs filters in series over numFrames interleaved frames, in place,
        taking each frame through all of them before the next: the filters'
        recursions are independent of one another, so the processor overlaps
        them instead of finishing one pass before starting the next. The
        result is that of calling process() on each filter in turn, bit for
        bit. Audio thread; no allocation.
    */
    static void processCascade (FilterDF2* const* filters, int numFilters, SampleType* frames, int numFrames) noexcept;

private:
    template <int Order>
    void processOrder (SampleType* frames, int numFrames) noexcept;

    template <size_t NumFilters>
    static void processFused (FilterDF2* const* filters, SampleType* frames, int numFrames) noexcept;

    SampleType* state = nullptr; // [s1 per channel, s2 per channel]
    juce::dsp::IIR::Coefficients<CoeffType> coefficients { (CoeffType) 1, 0, (CoeffType) 1, 0 };
    juce::HeapBlock<SampleType> stateBlock;

    JUCE_LEAK_DETECTOR (FilterDF2)
};

} // namespace VA
