#pragma once

#include "FilterDF2.h"

namespace VA
{

/** Integer-factor IIR oversampler for interleaved frames.

    Up-sampling stuffs N − 1 zero frames after each input frame (the input
    frame is multiplied by N to keep the level), then runs N/2 second-order
    Butterworth low-pass stages at 20 kHz; down-sampling runs N/2 such stages
    and keeps every N-th frame. With N = 1 the work area carries the signal
    through unfiltered.

    Usage per block: processSamplesUp(), process the 2·N·numFrames values of
    getBuffer() in place, processSamplesDown().

    Thread: prepare() on the preparing thread; the processing calls on the
    audio thread. Allocation: prepare() allocates the stages and the work
    area; processing allocates nothing.
*/
template <typename SampleType, int NumChannels>
class OversampligIIR
{
public:
    /** factor: 1, 2 or 4. */
    explicit OversampligIIR (int factor);

    /** 2 if 50000 < sampleRate < 100000, 1 above 100000, else 4. */
    static int getFactorForSampleRate (double sampleRate) noexcept;

    /** Designs the stages for sampleRate × factor and sizes the work area for maximumBlockSize frames. */
    void prepare (double sampleRate, int maximumBlockSize);

    /** A new oversampler with the factor for this sample rate, prepared. */
    static std::unique_ptr<OversampligIIR> create (double sampleRate, int maximumBlockSize);

    /** Fills the work area with numFrames input frames oversampled by the factor. */
    void processSamplesUp (const SampleType* input, int numFrames) noexcept;

    void processSamplesUp (const juce::dsp::AudioBlock<const SampleType>& inputBlock) noexcept;

    /** Filters the work area and writes every factor-th frame to numFrames output frames. */
    void processSamplesDown (SampleType* output, int numFrames) noexcept;

    void processSamplesDown (juce::dsp::AudioBlock<SampleType>& outputBlock) noexcept;

    /** The work area: factor × numFrames interleaved frames after processSamplesUp(). */
    SampleType* getBuffer() noexcept    { return buffer.get(); }

    int getFactor() const noexcept          { return factor; }
    int getNumUpStages() const noexcept     { return upFilters.size(); }
    int getNumDownStages() const noexcept   { return downFilters.size(); }
    int getMaximumBlockSize() const noexcept    { return maximumFrames; }

    const FilterDF2<SampleType, SampleType, NumChannels>* getUpStage (int index) const noexcept    { return upFilters[index]; }

private:
    int factor = 1;
    juce::OwnedArray<FilterDF2<SampleType, SampleType, NumChannels>> upFilters, downFilters;
    juce::HeapBlock<SampleType> buffer;
    int maximumFrames = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OversampligIIR)
};

} // namespace VA
